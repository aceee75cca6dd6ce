#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "backend/testing/StandinProcess.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/GameApplication.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"
#include "game/sdk/tracking/TrackingManager.h"
#include "game/testing/ExpectedRequest.h"
#include "game/testing/StandinClient.h"

namespace {

namespace fs = std::filesystem;
using BackendStandin::Testing::StandinProcess;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The shipped build settings' token, which the stand-in is started with.
constexpr const char* kToken = "local-play-token";

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The boot's own events; the ads send theirs alongside.
bool IsBootEvent(const std::string& name) {
    return name == "loading_start" || name == "open" || name == "loading_end";
}

// A port of 127.0.0.1 where nothing listens: a backend that is down.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 9;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

// One launch of the game on the shared data folder: the built-in data folder as the build
// assembles it, the build settings pointed at `backendUrl` (as --backend does), the desktop
// stand-ins of the phone, the real network. It boots from the splash scene and quits.
class Launch {
public:
    Launch(const fs::path& data, const std::string& backendUrl) : backendUrl_(backendUrl) {
        Engine::World& world = test.GetWorld();
        world.Folders().SetPersistent(data);
        world.Folders().SetBuiltIn(PP_BUILT_CONTENT_DIR);
        Engine::AssetStore::Of(world).SetRoot(PP_BUILT_CONTENT_DIR);
        const auto settings = Engine::AssetStore::Of(world).Load<Kavora::GameInfo>("settings/GameInfo.json");
        settings->apiURL = Engine::Base64::Encode(backendUrl);
        settings->proxyURL = backendUrl + "game/proxy?link=";
        Engine::SceneCatalog::Of(world).RegisterFolder();
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    bool StepUntil(const std::function<bool()>& done) { return client.StepUntil(done); }

    // The boot to its end (the first level asked for), then until the events were delivered or,
    // with `delivered` false, are back in the queue after a failed send.
    void Boot(bool delivered) {
        test.GetWorld().LoadSceneNow("Splash");
        ASSERT_TRUE(StepUntil([] { return GameApplication::Instance()->HasSetupAdNetworks(); }));
        Kavora::SDK::TrackingManager& tracking = *Kavora::SDK::TrackingManager::Instance();
        if (delivered) {
            ASSERT_TRUE(StepUntil([&] { return QueuedNames().empty() && !tracking.IsSendingEvent(); }));
        } else {
            ASSERT_TRUE(StepUntil([&] { return QueuedNames().size() == 3; }));
        }
    }
    void Quit() { test.GetWorld().Quit(); }

    // The boot events waiting to be sent.
    std::vector<std::string> QueuedNames() {
        std::vector<std::string> names;
        for (const auto& event : Kavora::SDK::TrackingManager::Instance()->Queue()) {
            if (IsBootEvent(event.eventName.value_or(""))) {
                names.push_back(event.eventName.value_or(""));
            }
        }
        return names;
    }

    // The stand-in's admin endpoint (not recorded by it).
    nlohmann::json Admin(const std::string& standinUrl, const std::string& method, const std::string& path,
                         const std::string& body = "") {
        return client.Admin(standinUrl, method, path, body);
    }

    Engine::Testing::TestWorld test;
    ::Kavora::Testing::StandinClient client{test};

private:
    std::string backendUrl_;
};

// What the stand-in and the data folder say about one launch.
class BootStandinTest : public ::testing::Test {
protected:
    // The stand-in's requests at one endpoint since the last forgetting.
    nlohmann::json Received(Launch& launch, const std::string& endpoint) {
        return launch.Admin(standin.BaseUrl(), "GET", "admin/requests?endpoint=" + endpoint);
    }
    void Forget(Launch& launch) { launch.Admin(standin.BaseUrl(), "DELETE", "admin/requests"); }

    // The boot events the stand-in received, as name and configuration id.
    std::vector<std::pair<std::string, std::string>> ReceivedEvents(Launch& launch) {
        std::vector<std::pair<std::string, std::string>> events;
        for (const auto& request : Received(launch, "trackingEvent")) {
            EXPECT_EQ(request["verdict"], "ok");
            const auto body = nlohmann::json::parse(request["body"].get<std::string>());
            for (const auto& event : body["subMessages"]) {
                const std::string name = event["eventName"].get<std::string>();
                if (IsBootEvent(name)) {
                    events.emplace_back(name, event["cfgId"].get<std::string>());
                }
            }
        }
        return events;
    }

    std::string Setting(const std::string& key) const {
        return Engine::Settings(data / "settings.sqlite").GetString(key, "<none>");
    }
    std::optional<std::string> StoredConfigId() const {
        const auto config = Kavora::Nrbf::Decode<Kavora::GameConfig>(ReadBytes(data / "save.bin"));
        return config ? config->cfgId : std::nullopt;
    }
    // The boot events in "tracking.bin".
    std::vector<std::string> StoredEventNames() const {
        std::vector<std::string> names;
        if (!fs::exists(data / "tracking.bin")) {
            return names;
        }
        const auto events =
            Kavora::Nrbf::Decode<std::vector<Kavora::SDK::TrackingEvent>>(ReadBytes(data / "tracking.bin"));
        for (const auto& event : events.value_or(std::vector<Kavora::SDK::TrackingEvent>{})) {
            if (IsBootEvent(event.eventName.value_or(""))) {
                names.push_back(event.eventName.value_or(""));
            }
        }
        return names;
    }
    std::string FileUrl(const std::string& name) const { return standin.BaseUrl() + "files/config/" + name; }

    ~BootStandinTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    static fs::path MakeFolder() {
        std::random_device device;
        const fs::path path = fs::temp_directory_path() / ("pp-boot-" + std::to_string(device()));
        fs::create_directories(path);
        return path;
    }

    // The stand-in's database and the game's data folder; each launch makes its own world.
    fs::path folder = MakeFolder();
    fs::path data = folder / "game-data";
    StandinProcess standin{folder / "standin.sqlite", kToken};
};

TEST_F(BootStandinTest, FourLaunchesOnOneDataFolder) {
    ASSERT_GT(standin.Port(), 0);
    std::string kvuid;

    // 1. Online, first launch: the device is authenticated, the configuration named by the
    // backend is downloaded and stored, the events reach the backend.
    {
        Launch launch(data, standin.BaseUrl());
        Forget(launch);
        launch.Boot(true);
        EXPECT_EQ(Received(launch, "auth").size(), 1u);
        EXPECT_EQ(Received(launch, "remoteConfig").size(), 1u);
        EXPECT_EQ(Received(launch, "configFile").size(), 1u);
        EXPECT_EQ(Received(launch, "promoFetch").size(), 1u);
        EXPECT_THAT(
            ReceivedEvents(launch),
            UnorderedElementsAre(std::pair<std::string, std::string>{"loading_start", "localConfig"},
                                 std::pair<std::string, std::string>{"open", "localConfig"},
                                 std::pair<std::string, std::string>{"loading_end", "standin-default"}));
        EXPECT_EQ(GameApplication::Instance()->LevelList()->size(), 33u);  // the stand-in scenario's list
        launch.Quit();
    }
    kvuid = Setting("KVUID");
    EXPECT_NE(kvuid, "<none>");
    EXPECT_EQ(Setting("ConfigURL"), FileUrl("standin-default.json"));
    EXPECT_EQ(Setting("CFGID"), "standin-default");
    EXPECT_EQ(Setting("BUILD_NUMBER"), "1");
    EXPECT_EQ(StoredConfigId(), "standin-default");
    EXPECT_THAT(StoredEventNames(), IsEmpty());   // nothing of the boot left to send
    EXPECT_FALSE(fs::exists(data / "game.bin"));  // the boot completes no level

    // 2. Online again, the same configuration URL: no authentication (the stored id), the stored
    // copy instead of a download, the stored configuration id on the first events.
    {
        Launch launch(data, standin.BaseUrl());
        Forget(launch);
        launch.Boot(true);
        EXPECT_THAT(Received(launch, "auth"), IsEmpty());
        const nlohmann::json request = Received(launch, "remoteConfig");
        ASSERT_EQ(request.size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(request[0]["body"].get<std::string>())["kvUid"], kvuid);
        EXPECT_THAT(Received(launch, "configFile"), IsEmpty());
        EXPECT_EQ(Received(launch, "promoFetch").size(), 1u);
        EXPECT_THAT(
            ReceivedEvents(launch),
            UnorderedElementsAre(std::pair<std::string, std::string>{"loading_start", "standin-default"},
                                 std::pair<std::string, std::string>{"open", "standin-default"},
                                 std::pair<std::string, std::string>{"loading_end", "standin-default"}));
        launch.Quit();
    }
    EXPECT_EQ(Setting("KVUID"), kvuid);
    EXPECT_EQ(StoredConfigId(), "standin-default");

    // 3. The backend is down: the stored copy serves, the events wait in "tracking.bin".
    {
        Launch launch(data, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
        launch.Boot(false);
        EXPECT_EQ(GameApplication::Instance()->LevelList()->size(), 33u);  // the stand-in scenario's list
        launch.Quit();
    }
    EXPECT_EQ(StoredConfigId(), "standin-default");
    EXPECT_EQ(Setting("ConfigURL"), FileUrl("standin-default.json"));
    EXPECT_THAT(StoredEventNames(), UnorderedElementsAre("loading_start", "open", "loading_end"));

    // 4. Back online with a new configuration URL: it is downloaded and replaces the stored copy,
    // and the events of the third launch are delivered with this launch's.
    {
        Launch launch(data, standin.BaseUrl());
        Forget(launch);
        launch.Admin(
            standin.BaseUrl(), "POST", "admin/endpoints/remoteConfig",
            R"({"answer": {"status": 200, "json": {"message": "{base}files/config/standin-no-ads.json"}}})");
        launch.Boot(true);
        EXPECT_THAT(Received(launch, "auth"), IsEmpty());
        Kavora::Testing::ExpectRequests(Received(launch, "configFile"),
                                        {{.path = "/files/config/standin-no-ads.json"}});
        std::vector<std::string> names;
        for (const auto& [name, cfgId] : ReceivedEvents(launch)) {
            names.push_back(name);
        }
        EXPECT_THAT(names, UnorderedElementsAre("loading_start", "open", "loading_end", "loading_start",
                                                "open", "loading_end"));
        GameApplication& application = *GameApplication::Instance();
        EXPECT_EQ(application.LevelList(), (std::vector<std::string>{"level_003", "level_001", "level_002"}));
        EXPECT_TRUE(application.IsSkipEndLevelAds());
        EXPECT_EQ(application.PushNotificationMinLevel, 3);
        launch.Quit();
    }
    EXPECT_EQ(Setting("ConfigURL"), FileUrl("standin-no-ads.json"));
    EXPECT_EQ(Setting("CFGID"), "standin-no-ads");
    EXPECT_EQ(StoredConfigId(), "standin-no-ads");
    EXPECT_THAT(StoredEventNames(), IsEmpty());
}

}  // namespace
