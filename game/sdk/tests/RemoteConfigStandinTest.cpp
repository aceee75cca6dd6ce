#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/tasks/TaskHandle.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/Utils.h"
#include "game/testing/ExpectedRequest.h"
#include "game/testing/StandinFixture.h"

namespace Kavora {
namespace {

constexpr const char* kToken = "integration-token-5a2f";

// RemoteConfig against a running backend stand-in over the real network transport (libcurl),
// with the stand-in's faults switched on between runs. The built-in default ("builtin") lives in a
// built-in data folder of the test's own.
class RemoteConfigStandinTest : public Testing::StandinFixture {
protected:
    RemoteConfigStandinTest() : StandinFixture(kToken) {
        gameInfo.remoteConfigAPI = "game/config";
        gameInfo.buildNumber = "42";
        gameInfo.proxyURL = standin.BaseUrl() + "game/proxy?link=";
        const std::filesystem::path builtIn = test.DataFolder() / "built-in";
        std::filesystem::create_directories(builtIn / "Config");
        test.GetWorld().Folders().SetBuiltIn(builtIn);
        GameConfig defaults;
        defaults.cfgId = "builtin";
        defaults.levelsData = std::vector<std::string>{"B1"};
        const std::vector<std::uint8_t> bytes = Nrbf::Encode(defaults);
        std::ofstream(builtIn / "Config/data.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // One start-up load to its end; the configuration ids it called back with.
    std::vector<std::string> StartLoading() {
        std::vector<std::string> ids;
        // The callback writes to a local by reference, so the task has to be stepped to its end
        // before this function returns.
        Engine::TaskHandle task = test.GetWorld().StartTask(RemoteConfig::Instance().StartLoadingConfig(
            gameInfo, [&ids](GameConfig config) { ids.push_back(config.cfgId.value_or("")); }));
        EXPECT_TRUE(StepUntil([&] { return !task.IsRunning(); })) << "the load never ended";
        return ids;
    }

    std::string FileUrl(const std::string& name) const { return standin.BaseUrl() + "files/config/" + name; }
    std::string StoredId() {
        // Both a missing copy and a copy without an id come back as "none", which differs from the
        // ids the test expects.
        const auto stored = Utils::LoadFile<GameConfig>(RemoteConfig::CONFIG_FILE);
        return stored && stored->cfgId ? *stored->cfgId : "none";
    }
    std::string ConfigUrl() { return test.GetWorld().GetSettings().GetString("ConfigURL"); }
};

TEST_F(RemoteConfigStandinTest, TheConfigurationSurvivesAFailingRequestAGarbageFileAndAFailingDownload) {
    ASSERT_GT(standin.Port(), 0);

    // Healthy: the named file is downloaded and stored.
    EXPECT_THAT(StartLoading(), ::testing::ElementsAre("standin-default"));
    EXPECT_EQ(StoredId(), "standin-default");
    EXPECT_EQ(ConfigUrl(), FileUrl("standin-default.json"));
    Testing::ExpectRequests(Received("remoteConfig"),
                            {{.token = "valid",
                              .verdict = "ok",
                              .body = R"({"bundleId":")" + test.GetWorld().Identity().packageId +
                                      R"(","kvUid":"","platform":"","buildNumber":42})"}});
    // A GET without the token.
    Testing::ExpectRequests(Received("configFile"),
                            {{.path = "/files/config/standin-default.json", .verdict = "ok"}});

    // The configuration request answers 500: the stored copy of this build serves.
    Forget();
    Admin("POST", "admin/endpoints/remoteConfig", R"({"fault":{"kind":"status","status":500}})");
    EXPECT_THAT(StartLoading(), ::testing::ElementsAre("standin-default"));
    EXPECT_TRUE(test.Logged("[Kavora]Error: HTTP error 500"));
    EXPECT_EQ(Received("remoteConfig")[0]["status"], 500);
    EXPECT_TRUE(Received("configFile").empty());

    // The backend names a new file that comes as garbage: refused, the stored copy serves.
    Forget();
    test.ClearLogs();
    Admin(
        "POST", "admin/endpoints/remoteConfig",
        R"({"answer":{"status":200,"json":{"message":"{base}files/config/standin-no-ads.json"}},"fault":null})");
    Admin("POST", "admin/endpoints/configFile", R"({"fault":{"kind":"garbage"}})");
    EXPECT_THAT(StartLoading(), ::testing::ElementsAre("standin-default"));
    EXPECT_TRUE(test.Logged("[RemoteConfig]"));
    EXPECT_FALSE(RemoteConfig::Instance().IsOnlineConfigLoaded());
    EXPECT_EQ(StoredId(), "standin-default");
    EXPECT_EQ(ConfigUrl(), FileUrl("standin-default.json"));
    EXPECT_EQ(Received("configFile").size(), 1u);
    EXPECT_TRUE(Received("proxy").empty());

    // The download fails outright: fetched through the proxy, stored under its own URL.
    Forget();
    test.ClearLogs();
    Admin("POST", "admin/endpoints/configFile", R"({"fault":{"kind":"status","status":500}})");
    EXPECT_THAT(StartLoading(), ::testing::ElementsAre("standin-no-ads"));
    EXPECT_EQ(StoredId(), "standin-no-ads");
    EXPECT_EQ(ConfigUrl(), FileUrl("standin-no-ads.json"));
    EXPECT_TRUE(test.Logged("[Kavora]Error: HTTP error 500 - url: " + FileUrl("standin-no-ads.json")));
    // The link unencoded.
    Testing::ExpectRequests(
        Received("proxy"),
        {{.path = "/game/proxy?link=" + FileUrl("standin-no-ads.json"), .verdict = "ok", .status = 200}});
    EXPECT_EQ(test.GetWorld().GetSettings().GetString("BUILD_NUMBER"), "42");
}

}  // namespace
}  // namespace Kavora
