/*
 * Gives the cross-promotion tests a world in which network, Android bridge and URL opener are
 * scripted or recorded, along with helpers that build pictures, files and fetch answers. The
 * constructor installs the doubles first, then initialises tracking, and creates the service
 * component last, so the service meets only the doubles. A test usually scripts answers on the
 * transport, runs the fetch to its end, makes tiles and steps the world, then reads requests,
 * opened addresses and tracked events. The doubles are owned by the engine objects they are handed
 * to; the fixture keeps plain pointers for scripting and inspection.
 */
#pragma once

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/platform-doubles/RecordingUrlOpener.h"
#include "engine/platform-doubles/ScriptedObjectBridge.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/CrossPromo.h"
#include "game/ads/CrossPromoButton.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace Kavora::Testing {

// A PNG of one colour, written by stb_image_write.
inline std::vector<std::uint8_t> Png(int width, int height) {
    // The widths are cast before multiplying, so the product is computed in size_t and not in int.
    const std::vector<std::uint8_t> rgba(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
    std::vector<std::uint8_t> bytes;
    // The lambda captures nothing, so it converts to the plain function pointer stb expects; the
    // output vector travels through the context argument. It appends, so the result is right
    // however many pieces arrive.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

// An ofstream does not create folders, so the parents are made first. Truncating replaces an older
// file whole, and binary mode keeps the bytes as given on every platform.
inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// One promotion of a fetch answer; the links are on the scripted host.
inline nlohmann::ordered_json Promotion(const std::string& id, const std::string& imageLink,
                                        const std::string& resolution = "256x256") {
    // The ordered JSON type keeps the keys in this order when dumped. A test marks the game as
    // installed by putting the same "com.example." name into the installed set.
    return {{"imageLink", imageLink},
            {"clickedLink", "https://track.test/click/" + id},
            {"name", "Game " + id},
            {"impressionLink", "https://track.test/impression/" + id},
            {"campaignId", "c-" + id},
            {"bundleId", "com.example." + id},
            {"appId", ""},
            {"resolution", resolution}};
}

inline std::string Answer(const std::vector<nlohmann::ordered_json>& promotions) {
    // Made an array explicitly, so that an empty list dumps as "[]" and not as "null".
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& promotion : promotions) {
        array.push_back(promotion);
    }
    return array.dump();
}

// A test world with the cross-promotion service, a scripted network, a package manager that knows
// the installed games, a recording URL opener and an initialised tracking service.
class CrossPromoFixture : public ::testing::Test {
protected:
    static constexpr const char* kBase = "https://api.test/";
    static constexpr const char* kFetchUrl = "https://api.test/player/promo/fetch/v2";

    CrossPromoFixture() {
        using Kind = Engine::ScriptedObjectBridge::CallKind;
        // The client takes ownership of the transport and hands back a reference, whose address
        // stays usable for scripting.
        http = &Engine::HttpClient::Of(World()).UseTransport(std::make_unique<Engine::ScriptedTransport>());
        auto bridge = std::make_unique<Engine::ScriptedObjectBridge>();
        const auto activity = Engine::ScriptedObjectBridge::MakeObject("android.app.Activity");
        const auto packageManager =
            Engine::ScriptedObjectBridge::MakeObject("android.content.pm.PackageManager");
        // These answers form the chain a lookup walks: the player class's static field gives the
        // activity, the activity gives the package manager, and that is asked for a launch intent
        // by package name.
        bridge->Answer(Kind::StaticField, std::string(Engine::ObjectBridge::kPlayerClass),
                       std::string(Engine::ObjectBridge::kCurrentActivityField), activity);
        bridge->Answer(Kind::Method, "android.app.Activity", "getPackageManager", packageManager);
        // A callback and not a fixed answer, because it reads the installed set at the time of
        // each call; tests fill that set after this constructor has run.
        bridge->Respond(Kind::Method, "android.content.pm.PackageManager", "getLaunchIntentForPackage",
                        [this](const Engine::ScriptedObjectBridge::Call& call) -> Engine::BridgeResult {
                            const auto* id = std::get_if<std::string>(&call.arguments.at(0));
                            if (id != nullptr && installed.contains(*id)) {
                                return Engine::ScriptedObjectBridge::MakeObject("android.content.Intent");
                            }
                            // An empty result stands for the null Android returns when a package
                            // has no launch intent, which here means not installed.
                            return Engine::BridgeResult();
                        });
        Engine::Platform::Of(World()).SetBridge(std::move(bridge));
        auto opener = std::make_unique<Engine::RecordingUrlOpener>();
        // Taken before the move below, after which the unique_ptr is empty.
        urls = opener.get();
        Engine::Platform::Of(World()).SetUrls(std::move(opener));

        // The address is held in Base64 in the game info; the fetch is expected at kFetchUrl,
        // which is this base followed by the path.
        gameInfo.apiURL = Engine::Base64::Encode(kBase);
        gameInfo.kavoraToken = "token-3f";
        SDK::TrackingManager::Instance()->Initialize(gameInfo);
        crossPromo = &World().CreateObject("CrossPromo").AddComponent<CrossPromo>();
    }

    Engine::World& World() { return test.GetWorld(); }
    // Uses the service's own naming, so a test can plant a cached picture or look for one at a
    // given position.
    std::filesystem::path CacheFile(int index) const {
        return test.DataFolder() / "CrossPromoData" / CrossPromo::CacheFileName(index);
    }

    // Runs the fetch to its end.
    void Fetch() {
        crossPromo->CheckCrossPromoLink(gameInfo);
        // The limit of 200 frames turns a fetch that hangs into a failure instead of an endless
        // loop. The assertion ends only this helper, not the test that called it.
        for (int frame = 0; frame < 200 && crossPromo->IsChecking(); ++frame) {
            test.Step();
        }
        ASSERT_FALSE(crossPromo->IsChecking()) << "the fetch never ended";
    }

    // The tracked events of the main queue: name and value.
    std::vector<std::pair<std::string, std::string>> TrackedEvents() {
        std::vector<std::pair<std::string, std::string>> events;
        for (const auto& event : SDK::TrackingManager::Instance()->Queue()) {
            // A missing name or value becomes an empty string, so that events compare as plain
            // pairs.
            events.emplace_back(event.eventName.value_or(""), event.value.value_or(""));
        }
        return events;
    }

    // A tile with an image and a name label, started at the next frame.
    CrossPromoButton& MakeTile(const std::string& name) {
        Engine::SceneObject& tile = World().CreateObject(name);
        // Kept inactive while it is put together and activated last, so that the tile does not
        // start before its image and label are set.
        tile.SetActive(false);
        auto& button = tile.AddComponent<CrossPromoButton>();
        Engine::SceneObject& picture = World().CreateObject(name + " picture", &tile.GetTransform());
        button.image = &picture.AddComponent<Engine::RawImage>();
        Engine::SceneObject& label = World().CreateObject(name + " name", &tile.GetTransform());
        button.GameName = &label.AddComponent<Engine::TextLabel>();
        tile.SetActive(true);
        return button;
    }

    // Declared before the pointers because they refer to objects living in this world; as the
    // first member it is also destroyed last.
    Engine::Testing::TestWorld test;
    Engine::ScriptedTransport* http = nullptr;
    Engine::RecordingUrlOpener* urls = nullptr;
    // Package names the scripted package manager reports as installed. It may change between
    // fetches.
    std::set<std::string> installed;
    GameInfo gameInfo;
    CrossPromo* crossPromo = nullptr;
};

}  // namespace Kavora::Testing
