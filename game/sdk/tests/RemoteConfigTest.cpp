// Tests of the remote configuration's load: the backend names a file, the file is downloaded and
// stored for later runs of the same build, and the built-in default stands in when nothing else can.
//
// Sections:
//   the download        the named file downloaded on the first run, kept until the URL changes
//   fallbacks           a failed request, an answer without a usable URL, a failed download and the proxy
//   the stored copy     kept when a save fails, marked as this build's when the backend confirms it
//   bad configurations  files that do not parse or have no levels, an unreadable stored copy
//   one load at a time  a second load or a check while one runs or has run; a load stopped half-way

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/tasks/TaskHandle.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/TrackingEvent.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"

namespace Kavora {

// Readable failure messages.
void PrintTo(const GameConfig& config, std::ostream* out) {
    *out << config.ToJsonText();
}

namespace {

using Engine::ScriptedTransport;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kConfigUrl = "https://api.test/game/config";
constexpr const char* kProxy = "https://proxy.test/game/proxy?link=";
constexpr const char* kFileU = "https://cdn.test/config/u.json";
constexpr const char* kFileV = "https://cdn.test/config/v.json";

GameConfig Config(const std::string& id, std::vector<std::string> levels) {
    GameConfig config;
    config.cfgId = id;
    config.adsFrequencyDef = AdsFrequencyDef{};
    config.levelsData = std::move(levels);
    return config;
}

// A world with a scripted network, the build settings of build 42 and a built-in default
// configuration ("builtin") in a built-in data folder of its own.
class RemoteConfigTest : public ::testing::Test {
protected:
    // The body can encode builtInConfig because default member initialisers have run by then. The
    // transport is owned by the world's HTTP client; http is just a reference for scripting it.
    RemoteConfigTest()
        : http(Engine::HttpClient::Of(test.GetWorld()).UseTransport(std::make_unique<ScriptedTransport>())),
          builtIn(test.DataFolder() / "built-in") {
        gameInfo.apiURL = Engine::Base64::Encode("https://api.test/");
        gameInfo.remoteConfigAPI = "game/config";
        gameInfo.kavoraToken = "tok";
        gameInfo.buildNumber = "42";
        gameInfo.proxyURL = kProxy;
        std::filesystem::create_directories(builtIn / "Config");
        test.GetWorld().Folders().SetBuiltIn(builtIn);
        WriteBuiltIn(Nrbf::Encode(builtInConfig));
    }

    // Opening the stream truncates the file, so a later call replaces the default completely. The
    // unreadable-default case relies on this.
    void WriteBuiltIn(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(builtIn / "Config/data.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The message is spliced into the JSON without escaping, so it must hold no quotes or
    // backslashes.
    void Answer(const std::string& message) {
        http.SetAnswer(kConfigUrl, ScriptedTransport::Answer::Text(200, R"({"message":")" + message + "\"}"));
    }
    void Serve(const std::string& url, const GameConfig& config) {
        http.SetAnswer(url, ScriptedTransport::Answer::Text(200, config.ToJsonText()));
    }
    // What an earlier run of this build left behind.
    void Stored(const GameConfig& config, const std::string& url) {
        // The file, its URL and the build number together make a stored copy usable. A case that
        // wants one of them different changes it after this call, as otherwise it would be
        // overwritten here.
        ASSERT_TRUE(Utils::SaveFile(config, RemoteConfig::CONFIG_FILE));
        Settings().SetString("ConfigURL", url);
        Settings().SetString("BUILD_NUMBER", "42");
    }

    // Runs a task to its end (a few frames); the configurations it called back with.
    std::vector<GameConfig> Run(const std::function<Engine::Task(RemoteConfig::ConfigCallback)>& operation) {
        std::vector<GameConfig> received;
        Engine::TaskHandle task = test.GetWorld().StartTask(
            operation([&received](GameConfig config) { received.push_back(config); }));
        // The cap of 20 frames turns a load that hangs into a failed expectation instead of an
        // endless loop.
        for (int frame = 0; frame < 20 && task.IsRunning(); ++frame) {
            test.Step();
        }
        EXPECT_FALSE(task.IsRunning());
        // A flag left set would make the next load in the same test end without a callback, as
        // OneOnlineLoadAtATime shows for a second load.
        EXPECT_FALSE(Remote().IsRequestingConfig());
        return received;
    }
    std::vector<GameConfig> StartLoading() {
        return Run([this](auto callback) { return Remote().StartLoadingConfig(gameInfo, callback); });
    }

    static RemoteConfig& Remote() { return RemoteConfig::Instance(); }
    Engine::Settings& Settings() { return test.GetWorld().GetSettings(); }
    std::optional<GameConfig> SaveBin() {
        if (!Utils::IsSaveFileExist(RemoteConfig::CONFIG_FILE)) {
            return std::nullopt;
        }
        return Utils::LoadFile<GameConfig>(RemoteConfig::CONFIG_FILE);
    }
    std::string ConfigUrl() { return Settings().GetString("ConfigURL"); }

    // Declared first because http and builtIn are initialised from it, and destroyed last because
    // http refers into it.
    Engine::Testing::TestWorld test;
    ScriptedTransport& http;
    std::filesystem::path builtIn;
    GameInfo gameInfo;
    // The three configurations differ in id and levels, so an equality check tells which source
    // served a load.
    const GameConfig builtInConfig = Config("builtin", {"D1", "D2"});
    const GameConfig configU = Config("u", {"U1", "U2", "U3"});
    const GameConfig configV = Config("v", {"V1"});
};

// ---- the download ----

TEST_F(RemoteConfigTest, FirstRunDownloadsTheNamedFileLaterRunsKeepItUntilTheUrlChanges) {
    Answer(kFileU);
    Serve(kFileU, configU);
    // Matching a list of one element also proves that the callback ran exactly once.
    EXPECT_THAT(StartLoading(), ElementsAre(configU));
    EXPECT_EQ(SaveBin(), configU);
    EXPECT_EQ(ConfigUrl(), kFileU);
    EXPECT_EQ(Settings().GetString("BUILD_NUMBER"), "42");
    EXPECT_TRUE(Remote().IsOnlineConfigLoaded());

    // The wire: the request follows the backend conventions, the download carries no token.
    ASSERT_EQ(http.Sent().size(), 2u);
    // Requests are recorded in the order sent: the configuration request first, then the file it
    // named.
    const auto& request = http.Sent()[0];
    EXPECT_EQ(request.url, kConfigUrl);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Kavora-Token"), "tok");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // The request gets 5 seconds and the file download below 30.
    EXPECT_EQ(request.timeoutSeconds, 5.0);
    EXPECT_EQ(request.BodyText(), R"({"bundleId":")" + test.GetWorld().Identity().packageId +
                                      R"(","kvUid":"","platform":"","buildNumber":42})");
    const auto& download = http.Sent()[1];
    EXPECT_EQ(download.url, kFileU);
    EXPECT_EQ(download.method, "GET");
    EXPECT_FALSE(download.Header("Kavora-Token").has_value());
    EXPECT_EQ(download.timeoutSeconds, 30.0);

    // The same URL again: the stored copy serves, nothing is downloaded.
    Serve(kFileU, configV);
    // The file at U now holds V's content, so receiving U proves that the stored copy was used.
    // The request count staying at 1 confirms it.
    EXPECT_THAT(StartLoading(), ElementsAre(configU));
    EXPECT_EQ(http.SentCount(kFileU), 1u);

    // The publisher switches to V.
    Answer(kFileV);
    Serve(kFileV, configV);
    EXPECT_THAT(StartLoading(), ElementsAre(configV));
    EXPECT_EQ(SaveBin(), configV);
    EXPECT_EQ(ConfigUrl(), kFileV);
    // Covers all three loads, since the logs were not cleared in between.
    EXPECT_TRUE(test.Errors().empty());
}

// ---- fallbacks ----

TEST_F(RemoteConfigTest, AFailedRequestFallsBackToTheStoredCopyOfThisBuildOrTheBuiltInDefault) {
    struct Case {
        // Shown by SCOPED_TRACE when an expectation fails, to tell which row of the table it was.
        const char* name;
        ScriptedTransport::Answer answer;
        const char* storedBuild;  // BUILD_NUMBER left by the run that stored U
        bool expectStored;
        // Null means that the case must log no error at all.
        const char* logged;
    };
    // The two unreachable rows differ in the stored build alone: "42" matches gameInfo.buildNumber
    // and U serves, "41" does not and the built-in default serves. Status 204 falls back like a
    // failure but logs nothing, as it is a success without a body.
    const std::vector<Case> cases = {
        {"unreachable, same build", ScriptedTransport::Answer::NetworkError("cannot connect"), "42", true,
         "[Kavora]Error: cannot connect"},
        {"unreachable, new build", ScriptedTransport::Answer::NetworkError("cannot connect"), "41", false,
         "[Kavora]Error: cannot connect"},
        {"status 500", ScriptedTransport::Answer::Text(500, "{}"), "42", true,
         "[Kavora]Error: HTTP error 500"},
        {"status 204", ScriptedTransport::Answer::Text(204, ""), "42", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test.ClearLogs();
        Stored(configU, kFileU);
        // Has to follow Stored(), which writes "42".
        Settings().SetString("BUILD_NUMBER", c.storedBuild);
        http.SetAnswer(kConfigUrl, c.answer);
        EXPECT_THAT(StartLoading(), ElementsAre(c.expectStored ? configU : builtInConfig));
        EXPECT_FALSE(Remote().IsOnlineConfigLoaded());
        if (c.expectStored) {
            EXPECT_EQ(ConfigUrl(), kFileU);
        } else {
            // The built-in default replaces the copy of the old build, now marked as this build's.
            EXPECT_EQ(SaveBin(), builtInConfig);
            // The default came from no URL, so none is recorded. Leaving U here would pair the
            // default's content with U's address.
            EXPECT_EQ(ConfigUrl(), "");
            EXPECT_EQ(Settings().GetString("BUILD_NUMBER"), "42");
        }
        if (c.logged != nullptr) {
            EXPECT_TRUE(test.Logged(c.logged)) << ::testing::PrintToString(test.Errors());
        } else {
            EXPECT_TRUE(test.Errors().empty());
        }
    }
    // Counted over all cases: without an answer from the backend, the remembered URL is not
    // downloaded again.
    EXPECT_EQ(http.SentCount(kFileU), 0u);
}

TEST_F(RemoteConfigTest, AnswersWithoutAUsableUrlLoadTheBuiltInDefault) {
    struct Case {
        const char* name;
        std::string body;
        // False where reading the answer fails, which has to be logged. An answer that reads well
        // but names no URL stays silent.
        bool parses;
    };
    // The capital-letter row shows that the URL check is case-sensitive.
    const std::vector<Case> cases = {
        {"empty message", R"({"message":""})", true},
        {"capital letters are no URL", R"({"message":"HTTPS://cdn.test/x.json"})", true},
        {"no message", R"({"other":1})", true},
        {"not JSON", "<html>", false},
        {"message of the wrong type", R"({"message":7})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test.ClearLogs();
        Stored(configU, kFileU);
        http.SetAnswer(kConfigUrl, ScriptedTransport::Answer::Text(200, c.body));
        EXPECT_THAT(StartLoading(), ElementsAre(builtInConfig));
        // True although the built-in default served: here the flag follows the backend's answer
        // with status 200, not the use of a remote file.
        EXPECT_TRUE(Remote().IsOnlineConfigLoaded());
        // A usable copy of U for this very build was stored, yet it is replaced. This is the
        // difference from a failed request, which keeps it.
        EXPECT_EQ(SaveBin(), builtInConfig);
        EXPECT_EQ(ConfigUrl(), "");
        // Compares two booleans, so the log line must appear for unreadable bodies and must be
        // absent for the readable ones.
        EXPECT_EQ(test.Logged("[RemoteConfig]"), !c.parses);
    }

    // The stored URL named again while "save.bin" is gone: no copy, so the built-in default.
    Stored(configU, kFileU);
    // Only the file goes; ConfigURL still says U. A matching URL alone is therefore not enough to
    // have a copy, and the load does not download U to repair it.
    std::filesystem::remove(test.DataFolder() / "save.bin");
    Answer(kFileU);
    EXPECT_THAT(StartLoading(), ElementsAre(builtInConfig));
    EXPECT_EQ(http.SentCount(kFileU), 0u);
}

TEST_F(RemoteConfigTest, AFailedDownloadIsRetriedOnceThroughTheProxy) {
    // Reachable through the proxy: stored under the URL asked for, not the proxy's.
    Answer(kFileU);
    // Scripted for the direct address alone. The proxy address is a different URL with its own
    // answer.
    http.SetAnswer(kFileU, ScriptedTransport::Answer::NetworkError("host unreachable"));
    Serve(std::string(kProxy) + kFileU, configU);
    EXPECT_THAT(StartLoading(), ElementsAre(configU));
    EXPECT_EQ(SaveBin(), configU);
    EXPECT_EQ(ConfigUrl(), kFileU);
    EXPECT_TRUE(test.Logged("[Kavora]Error: host unreachable - url: https://cdn.test/config/u.json"));
    // The last request sent is the one to the proxy; it has the same limit as the direct download
    // and carries no token either.
    EXPECT_EQ(http.Sent().back().timeoutSeconds, 30.0);
    EXPECT_FALSE(http.Sent().back().Header("Kavora-Token").has_value());

    // Both fail: the offline load takes the stored copy of this build.
    test.ClearLogs();
    Answer(kFileV);
    http.SetAnswer(kFileV, ScriptedTransport::Answer::Text(404, "missing"));
    http.SetAnswer(std::string(kProxy) + kFileV, ScriptedTransport::Answer::Text(502, ""));
    // U was stored by the load above, which also marked it with build 42, so the offline load
    // accepts it.
    EXPECT_THAT(StartLoading(), ElementsAre(configU));
    EXPECT_TRUE(test.Logged("[Kavora]Error: HTTP error 404 - url: " + std::string(kFileV)));
    // The proxy's failure has its own prefix, so the log tells the two attempts apart.
    EXPECT_TRUE(test.Logged("[ProxyRetry-RemoteConfig]HTTP error 502"));
    EXPECT_EQ(ConfigUrl(), kFileU);

    // A URL that is neither http nor https is never fetched directly: only the proxy is asked.
    test.ClearLogs();
    const std::string ftp = "ftp://cdn.test/http.json";
    Answer(ftp);
    Serve(kProxy + ftp, configV);
    const std::size_t sentBefore = http.Sent().size();
    EXPECT_THAT(StartLoading(), ElementsAre(configV));
    // The two are the configuration request and the proxy request; a direct attempt on the ftp
    // address would have made it three.
    ASSERT_EQ(http.Sent().size(), sentBefore + 2);
    EXPECT_EQ(http.Sent().back().url, kProxy + ftp);
    // As with U, the address the backend named is remembered, without the proxy prefix.
    EXPECT_EQ(ConfigUrl(), ftp);
    EXPECT_TRUE(test.Logged("[Kavora]Error: not an http or https URL - url: " + ftp));
}

// ---- the stored copy ----

TEST_F(RemoteConfigTest, ASaveThatFailsKeepsTheStoredCopyAndTheUrlThatNamesIt) {
    Stored(configU, kFileU);
    Remote().UseConfigWriter([](const GameConfig&) { return false; });  // a full disk

    // A new download is delivered but not stored: the copy of U stays, named by its URL.
    Answer(kFileV);
    Serve(kFileV, configV);
    EXPECT_THAT(StartLoading(), ElementsAre(configV));
    EXPECT_EQ(SaveBin(), configU);
    EXPECT_EQ(ConfigUrl(), kFileU);
    // So the next start that names U plays that copy, not the built-in default.
    Answer(kFileU);
    EXPECT_THAT(StartLoading(), ElementsAre(configU));

    // The built-in default of a new build, not stored: the same.
    Settings().SetString("BUILD_NUMBER", "41");
    http.SetAnswer(kConfigUrl, ScriptedTransport::Answer::NetworkError("cannot connect"));
    EXPECT_THAT(StartLoading(), ElementsAre(builtInConfig));
    EXPECT_EQ(SaveBin(), configU);
    EXPECT_EQ(ConfigUrl(), kFileU);
    EXPECT_EQ(Settings().GetString("BUILD_NUMBER"), "41");

    // With no copy at all, no URL names one.
    std::filesystem::remove(test.DataFolder() / "save.bin");
    Answer(kFileV);
    EXPECT_THAT(StartLoading(), ElementsAre(configV));
    EXPECT_FALSE(SaveBin().has_value());
    EXPECT_EQ(ConfigUrl(), "");
}

TEST_F(RemoteConfigTest, ACopyTheBackendConfirmsServesThisBuildOfflineToo) {
    Stored(configU, kFileU);
    Settings().SetString("BUILD_NUMBER", "41");  // stored by the build before the update
    Answer(kFileU);
    EXPECT_THAT(StartLoading(), ElementsAre(configU));
    EXPECT_EQ(Settings().GetString("BUILD_NUMBER"), "42");
    EXPECT_THAT(Run([this](auto callback) {
                    return Remote().LoadOfflineConfig(callback, RemoteConfig::IsBuildChanged(gameInfo));
                }),
                ElementsAre(configU));

    // A confirmation whose copy is gone plays the built-in default, and marks no build when that
    // cannot be stored.
    std::filesystem::remove(test.DataFolder() / "save.bin");
    Settings().SetString("BUILD_NUMBER", "41");
    Remote().UseConfigWriter([](const GameConfig&) { return false; });
    EXPECT_THAT(StartLoading(), ElementsAre(builtInConfig));
    EXPECT_EQ(Settings().GetString("BUILD_NUMBER"), "41");
}

// ---- bad configurations ----

TEST_F(RemoteConfigTest, AConfigurationThatDoesNotParseOrHasNoLevelsIsNeitherStoredNorDelivered) {
    // In order: cut-off JSON, levels set to null, levels missing, and an array where an object is
    // expected. Valid JSON is thus not enough; the levels have to be there.
    const std::vector<std::string> bodies = {"{\"cfgId\":", R"({"cfgId":"x","levelsData":null})",
                                             R"({"cfgId":"x","skipEndLevelAds":true})", R"([1,2])"};
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        test.ClearLogs();
        // Planted anew for each body, so every round starts from U, and V counts as a changed URL
        // that needs a download.
        Stored(configU, kFileU);
        Answer(kFileV);
        http.SetAnswer(kFileV, ScriptedTransport::Answer::Text(200, body));
        EXPECT_THAT(StartLoading(), ElementsAre(configU));
        EXPECT_FALSE(Remote().IsOnlineConfigLoaded());
        EXPECT_EQ(SaveBin(), configU);
        EXPECT_EQ(ConfigUrl(), kFileU);
        // Exactly one error: the fallback to the stored copy adds none of its own.
        EXPECT_EQ(test.Errors().size(), 1u);
        EXPECT_TRUE(test.Logged("[RemoteConfig]"));
    }
    // Nothing at all from the download and the proxy: the offline load, without a parse error.
    test.ClearLogs();
    Answer(kFileV);
    // An empty body counts as nothing received rather than as broken JSON, hence no error is
    // expected.
    http.SetAnswer(kFileV, ScriptedTransport::Answer::Text(200, ""));
    EXPECT_THAT(StartLoading(), ElementsAre(configU));
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(RemoteConfigTest, AnUnreadableStoredCopyIsDeletedAndTheBuiltInDefaultTakesItsPlace) {
    GameConfig withoutLevels = configU;
    withoutLevels.levelsData.reset();
    // These fail at different points: bytes that are no record, a well-formed record of the wrong
    // type, and a configuration without levels.
    const std::vector<std::vector<std::uint8_t>> copies = {
        {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'},
        Nrbf::Encode(std::vector<SDK::TrackingEvent>(1)),  // a record of another type
        Nrbf::Encode(withoutLevels),
    };
    for (const auto& bytes : copies) {
        test.ClearLogs();
        Stored(configU, kFileU);
        // Overwrites the file after Stored(), so ConfigURL and BUILD_NUMBER still vouch for it and
        // the load really tries to read it.
        Utils::WriteWholeFile(test.DataFolder() / "save.bin", bytes);
        EXPECT_THAT(Run([](auto callback) { return Remote().LoadOfflineConfig(callback, false); }),
                    ElementsAre(builtInConfig));
        EXPECT_EQ(test.Errors().size(), 1u);
        EXPECT_EQ(SaveBin(), builtInConfig);
        EXPECT_EQ(ConfigUrl(), "");
    }

    // A callback that raises sends the chain on to its fallback, which calls it again.
    Stored(configU, kFileU);
    std::vector<std::string> calls;
    // The callback that Run() supplies is ignored in favour of one that throws, so the outcome is
    // read from calls and not from Run()'s result.
    Run([&calls](auto) {
        return Remote().LoadOfflineConfig(
            [&calls](GameConfig config) {
                calls.push_back(*config.cfgId);
                // Throws on the first call alone; the second call, with the built-in default, goes
                // through and ends the chain.
                if (calls.size() == 1) {
                    throw std::runtime_error("the boot could not take it");
                }
            },
            false);
    });
    EXPECT_THAT(calls, ElementsAre("u", "builtin"));
    EXPECT_TRUE(test.Logged("[Kavora]the boot could not take it"));

    // A built-in default that cannot be read: logged, no callback.
    test.ClearLogs();
    WriteBuiltIn({'x'});
    // With true the load goes straight to the built-in default: a readable stored copy exists at
    // this point, yet nothing is delivered.
    EXPECT_TRUE(Run([](auto callback) { return Remote().LoadOfflineConfig(callback, true); }).empty());
    EXPECT_EQ(test.Errors().size(), 1u);
}

// ---- one load at a time ----

TEST_F(RemoteConfigTest, OneOnlineLoadAtATime) {
    Answer(kFileU);
    Serve(kFileU, configU);
    std::vector<GameConfig> first;
    std::vector<GameConfig> second;
    Engine::World& world = test.GetWorld();
    // Both loads start before any frame is stepped, so the second one meets the first while its
    // request is still open.
    world.StartTask(Remote().StartLoadingConfig(gameInfo, [&](GameConfig c) { first.push_back(c); }));
    world.StartTask(Remote().StartLoadingConfig(gameInfo, [&](GameConfig c) { second.push_back(c); }));
    EXPECT_TRUE(Remote().IsRequestingConfig());
    test.Step(2);  // the answer, then the download
    EXPECT_THAT(first, ElementsAre(configU));
    EXPECT_TRUE(Remote().IsRequestingConfig());  // cleared one frame after the chain
    test.Step();
    EXPECT_FALSE(Remote().IsRequestingConfig());
    // The second load ended without a callback; it neither waited for the first nor shared its
    // result.
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(http.SentCount(kConfigUrl), 1u);

    // Checking for a new configuration does nothing once the backend has answered in this run.
    EXPECT_TRUE(
        Run([this](auto callback) { return Remote().StartCheckingNewConfig(gameInfo, callback); }).empty());
    // Still the single request of the first load, so the check ended before reaching the network.
    EXPECT_EQ(http.SentCount(kConfigUrl), 1u);

    // A load stopped half-way (its scene went) does not block the next one.
    Engine::TaskHandle stopped = world.StartTask(Remote().StartLoadingConfig(gameInfo, {}));
    // Stopped before a frame has passed, so the load cannot reach its normal end. The flag has to
    // be cleared all the same, or later loads would be turned away.
    stopped.Stop();
    test.Step();
    EXPECT_FALSE(Remote().IsRequestingConfig());
}

}  // namespace
}  // namespace Kavora
