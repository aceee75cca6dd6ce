// URLs from outside against arbitrary text, through the code that reads them: the URL facts of
// the HTTP layer (scheme, host, loopback, file paths) and the desktop opener's scheme, a request
// for the URL (file:// URLs are read from the built-in data folder), the configuration URL the
// backend names, and a promotion whose picture, tracking links and store link parts are the text.
// Properties: requests go out only for http and https, a file URL never reads a file outside the
// built-in folder (its symbolic links resolved), a store page opened is always a store page.
//
// "{builtin}" in the text stands for the built-in data folder's path, so that inputs can name
// files around it: "file://{builtin}/../secret.txt".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/Url.h"
#include "engine/platform-doubles/RecordingUrlOpener.h"
#include "engine/platform/Platform.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzWorld.h"
#include "game/GameTypes.h"
#include "game/ads/CrossPromo.h"
#include "game/ads/CrossPromoResponse.h"
#include "game/ads/StoreLink.h"
#include "game/sdk/GameConfig.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/json/JsonText.h"
#include "platform/desktop/DesktopUrlOpener.h"

namespace {

using Fuzz::Require;

// Goes into gameInfo.apiURL in Base64 form. kPromoUrl lies under this address, and Promotion
// scripts its answer there, so the two constants have to change together.
constexpr const char* kBase = "https://backend.fuzz/";
constexpr const char* kPromoUrl = "https://backend.fuzz/player/promo/fetch/v2";
constexpr const char* kProxy = "https://backend.fuzz/game/proxy?link=";
// Request searches answers for this text, so it must stay different from the content of
// inside.txt, which a file URL may return.
constexpr std::string_view kSecret = "the secret beside the built-in folder";
constexpr std::string_view kPlaceholder = "{builtin}";
// The limit holds for one StepUntil call; Promotion waits twice and so may take up to 80 frames.
constexpr int kMostFrames = 40;

// Looks for ASCII capitals only: empty text, digits and bytes outside ASCII pass.
bool IsLowerCase(std::string_view text) {
    return text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
}

// Compares exactly, which relies on Url::Scheme giving lower case; UrlFacts requires that of the
// same text first.
bool IsWebScheme(std::string_view url) {
    const std::string scheme = Engine::Url::Scheme(url);
    return scheme == "http" || scheme == "https";
}

// One harness serves the whole run, so its world, files and singletons carry over from input to
// input. The functions that send requests therefore reset the network doubles before they start.
struct Harness {
    Harness() {
        Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
        Engine::RegisterEngineTypes(types);
        RegisterGameTypes(types);
        LayOutFiles();
        world.World().Folders().SetBuiltIn(BuiltIn());
        gameInfo.apiURL = Engine::Base64::Encode(kBase);
        gameInfo.kavoraToken = "fuzz-token";
        gameInfo.proxyURL = kProxy;
        // ConfigurationUrl loads through this same singleton, so it has its game info before the
        // first input.
        Kavora::RemoteConfig::Instance().SetGameInfo(gameInfo);
        crossPromo = &world.World().CreateObject("CrossPromo").AddComponent<Kavora::CrossPromo>();
    }

    // The cast is to a reference: a world whose platform had another kind of opener would throw
    // std::bad_cast here, not yield null.
    Engine::RecordingUrlOpener& Urls() {
        return dynamic_cast<Engine::RecordingUrlOpener&>(Engine::Platform::Of(world.World()).Urls());
    }

    std::filesystem::path BuiltIn() const { return world.Scratch() / "builtin"; }

    // A file inside the built-in folder, a secret beside it, and a link from inside to the secret.
    void LayOutFiles() const {
        // The folder comes first because an ofstream does not create missing directories.
        std::filesystem::create_directories(BuiltIn());
        std::ofstream(BuiltIn() / "inside.txt") << "inside";
        std::ofstream(world.Scratch() / "secret.txt") << kSecret;
        std::error_code ignored;
        // The error_code overload keeps a file system that refuses symbolic links, or a link that
        // is already there, from throwing; the run then goes on with what is there.
        std::filesystem::create_symlink(world.Scratch() / "secret.txt", BuiltIn() / "link.txt", ignored);
    }

    // Tests `done` before each step, so a condition that already holds costs no frame. The test
    // after the loop also accepts work that finishes in the 40th and last step; work still open
    // then fails the requirement.
    template <class Done>
    void StepUntil(Done done) {
        for (int frame = 0; frame < kMostFrames && !done(); ++frame) {
            world.Step();
        }
        Require(done(), "what a URL starts ends");
    }

    // Declared first and so destroyed last; crossPromo points to a component that lives in this
    // world.
    Fuzz::FuzzWorld world;
    Kavora::GameInfo gameInfo;
    Kavora::CrossPromo* crossPromo = nullptr;
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

void UrlFacts(std::string_view url) {
    const std::string scheme = Engine::Url::Scheme(url);
    Require(scheme == Desktop::DesktopUrlOpener::SchemeOf(url),
            "the HTTP layer and the opener read one scheme");
    Require(
        IsLowerCase(scheme) && (scheme.empty() || (url.size() > scheme.size() && url[scheme.size()] == ':')),
        "a scheme is the URL's text before its colon");
    const std::string host = Engine::Url::Host(url);
    Require(IsLowerCase(host) && host.find_first_of("/?#@") == std::string::npos, "a host is a host");
    // Checked in one direction only: a refusal of an https URL would not be noticed here.
    if (Engine::Url::IsSecureOrLoopback(url)) {
        Require(scheme == "https" || (scheme == "http" && Engine::Url::IsLoopbackHost(host)),
                "only https or loopback http may carry a secret");
    }
    if (const auto path = Engine::Url::FilePath(url)) {
        // A NUL inside the path would end it early wherever it is handed on as a C string, naming
        // another file than the one checked.
        Require(scheme == "file" && path->native().find('\0') == std::string::npos,
                "a file path is a file URL's");
    }
    (void)Engine::Url::PercentDecode(url);
    const auto store = Kavora::StoreLink::StoreUrl(url, url);
    Require(!store || Desktop::DesktopUrlOpener::SchemeOf(*store) == "market",
            "a store link opens the store");
}

void Request(Harness& harness, const std::string& url) {
    harness.world.ResetNetwork();
    Engine::HttpRequest request(url, "GET");
    Engine::HttpClient::Of(harness.world.World()).Send(request);
    harness.StepUntil([&] { return request.IsDone(); });
    if (!request.IsNetworkError() && request.StatusCode() == 200) {
        Require(request.Text().find(kSecret) == std::string::npos,
                "a file URL reads only the built-in folder");
    }
}

void ConfigurationUrl(Harness& harness, const std::string& url) {
    Engine::ScriptedTransport& http = harness.world.ResetNetwork();
    Kavora::GameConfig config;
    config.levelsData = std::vector<std::string>{"L1"};
    http.SetAnswer(url, Engine::ScriptedTransport::Answer::Text(200, config.ToJsonText()));
    bool ended = false;
    // The closure needs a name: a coroutine lambda reads its captures from the closure object, so
    // `load`, `url` and `ended` must all outlive the task. Waiting for `ended` below ensures that.
    const auto load = [&]() -> Engine::Task {
        co_await Kavora::RemoteConfig::Instance().LoadOnlineConfig(url, {}, false);
        ended = true;
    };
    harness.world.World().StartTask(load());
    harness.StepUntil([&] { return ended; });
    for (const auto& sent : http.Sent()) {
        Require(IsWebScheme(sent.url), "a configuration is downloaded only over http or https");
    }
}

void Promotion(Harness& harness, const std::string& link) {
    Engine::ScriptedTransport& http = harness.world.ResetRecordingDoubles();
    const Kavora::CrossPromoResponse promotion(link, link, "Fuzz", link, link, link, "", "256x256");
    // The list holds a single promotion, which is why the impression and the tap below use index
    // 0.
    nlohmann::ordered_json answer = nlohmann::ordered_json::array();
    answer.push_back(promotion.ToJson());
    http.SetAnswer(kPromoUrl, Engine::ScriptedTransport::Answer::Text(200, Kavora::JsonText::Dump(answer)));
    Kavora::CrossPromo& crossPromo = *harness.crossPromo;
    crossPromo.CheckCrossPromoLink(harness.gameInfo);
    // The impression and the tap refer to the fetched list, so the check has to end first. The
    // second wait lets the pings go out before the sent requests are examined.
    harness.StepUntil([&] { return !crossPromo.IsChecking(); });
    crossPromo.SendImpressionEvent(0);
    crossPromo.OnCrossPromoTap(0);
    harness.StepUntil([&] { return crossPromo.PingsInFlight() == 0; });
    for (const auto& sent : http.Sent()) {
        Require(sent.url == kPromoUrl || IsWebScheme(sent.url),
                "a promotion's links are followed only over http or https");
    }
    for (const std::string& opened : harness.Urls().Opened()) {
        Require(opened.starts_with("market://details?id=") &&
                    opened.find_first_of(" \"'<>\\`") == std::string::npos,
                "a promotion opens only its store page");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& harness = TheHarness();
    std::string url(Fuzz::TextOf(data, size));
    for (auto at = url.find(kPlaceholder); at != std::string::npos; at = url.find(kPlaceholder, at)) {
        const std::string folder = harness.BuiltIn().string();
        url.replace(at, kPlaceholder.size(), folder);
        at += folder.size();
    }
    UrlFacts(url);
    Request(harness, url);
    ConfigurationUrl(harness, url);
    Promotion(harness, url);
    return 0;
}
