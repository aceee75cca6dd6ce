// Tests of the boot through the shipped splash scene, up to the first level.
//
// Sections:
//   the rig              a copy of the content, the run-wide objects, the scripted network, device and SDKs
//   online               authentication or the stored id handed over, then the remote configuration
//   offline              forced offline data, this build's stored copy, the built-in default on a new build
//   events and duration  loading_start, open and loading_end; at least three seconds of steady time
//   logos                the logo and sub-logo fading in and out, or the logo alone
//   the first level      a level without a scene: logged, and the game goes on

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform-doubles/ScriptedSocialSdk.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "game/ads/AdMediation.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/SplashScreenManager.h"
#include "game/sdk/GameConfig.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/OfflineData.h"
#include "game/sdk/PushNotificationManager.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace {

namespace fs = std::filesystem;
using Engine::ScriptedTransport;
using Kavora::GameConfig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Seconds per frame of the test world. It also converts delays to frames: 0.5 s is 10 frames.
constexpr double kFrame = 0.05;
// The shipped build settings name the local backend stand-in.
constexpr const char* kAuthUrl = "http://127.0.0.1:8787/player/auth";
// The answer from this address carries no configuration, just the address of the file that does,
// so a remote configuration takes two requests.
constexpr const char* kConfigUrl = "http://127.0.0.1:8787/game/config";
constexpr const char* kPromoUrl = "http://127.0.0.1:8787/player/promo/fetch/v2";
constexpr const char* kFileUrl = "https://cdn.test/config/remote.json";

// Fills in the id and levels alone. The remaining fields keep their defaults, which is how a test
// gets a configuration without ad timings.
GameConfig Config(const std::string& id, std::vector<std::string> levels) {
    GameConfig config;
    config.cfgId = id;
    config.levelsData = std::move(levels);
    return config;
}

// Binary mode keeps the encoded configuration's bytes unchanged on platforms that translate line
// ends. The temporary stream closes at the end of the statement, so the file is complete for the
// next reader.
void WriteFile(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// ---- the rig ----

// The shipped splash scene and run-wide objects on a copy of the content, with a built-in default
// configuration ("builtin": levels B1, B2), a progression naming the scene "Level" for levels
// L1, L2, B1 and B2, the scripted network, device, social and ad SDKs. One world at a time: table
// rows make one rig each, in turn.
class BootRig {
public:
    // The client takes ownership of the transport and returns a reference to it, which the rig
    // keeps for scripting answers and reading what was sent.
    BootRig() : http(Engine::HttpClient::Of(world).UseTransport(std::make_unique<ScriptedTransport>())) {
        // Everything below edits this copy, so the shipped content stays as it is and each rig
        // starts from the same state.
        fs::copy(Engine::Testing::TestWorld::ContentFolder(), content, fs::copy_options::recursive);
        nlohmann::json runWide = nlohmann::json::parse(std::ifstream(content / "RunWide.json"));
        for (auto& object : runWide["objects"]) {
            for (auto& component : object["components"]) {
                // Points the shipped progression at the test records written below and names a
                // coming-soon scene for which no file is made.
                if (component["type"] == "ProgressionManager") {
                    component["fields"]["baseProgression"] = "levels/test-progression.json";
                    component["fields"]["comingSoonScene"] = {{"sceneName", "Soon"}, {"sceneId", "soon"}};
                }
            }
        }
        WriteFile(content / "RunWide.json", runWide.dump());
        WriteFile(content / "levels/test-progression.json",
                  R"({"type": "GameSceneProgression", "fields": {"miniGames": [
                      {"sceneName": "Level", "sceneId": "L1"}, {"sceneName": "Level", "sceneId": "L2"},
                      {"sceneName": "Level", "sceneId": "B1"}, {"sceneName": "Level", "sceneId": "B2"}]}})");
        WriteFile(content / "scenes/Level.json", R"({"objects": [{"name": "Level"}]})");
        // The built-in default is stored in the game's binary format, unlike the remote file,
        // which is served as JSON text.
        const std::vector<std::uint8_t> builtIn = Kavora::Nrbf::Encode(Config("builtin", {"B1", "B2"}));
        WriteFile(content / "Config/data.bin", std::string(builtIn.begin(), builtIn.end()));
        // The built-in folder and the asset root must both lead to the copy, or part of the boot
        // would read other content.
        world.Folders().SetBuiltIn(content);
        Engine::AssetStore::Of(world).SetRoot(content);

        Engine::Platform& platform = Engine::Platform::Of(world);
        auto facts = std::make_unique<Engine::ScriptedDeviceFacts>();
        // The raw pointer is taken before ownership moves to the platform. It stays usable while
        // the platform holds the object, and the same holds for the two services below.
        device = facts.get();
        platform.SetFacts(std::move(facts));
        auto social = std::make_unique<Engine::ScriptedSocialSdk>();
        socialSdk = social.get();
        platform.SetSocial(std::move(social));
        auto ads = std::make_unique<Engine::ScriptedAdMediation>(world.MainThread());
        adSdk = ads.get();
        platform.SetAds(std::move(ads));
    }

    // Scripts the whole online path: id, configuration address, configuration file. The delay
    // applies to the id answer alone, counted in frames.
    void Online(const std::string& kvuid = "k-1", int authDelayFrames = 0) {
        http.SetAnswer(
            kAuthUrl, ScriptedTransport::Answer::Text(200, R"({"kvuid":")" + kvuid + "\"}", authDelayFrames));
        http.SetAnswer(kConfigUrl, ScriptedTransport::Answer::Text(
                                       200, std::string(R"({"message":")") + kFileUrl + "\"}"));
        GameConfig remote = Config("remote", {"L1", "L2"});
        AdsFrequencyDef timings;
        // Differs from the 90 that stays in force without ad timings, so a test can tell whether
        // the remote value arrived.
        timings.Interstitial = 45;
        remote.adsFrequencyDef = timings;
        remote.debugCode = "dbg";
        remote.skipEndLevelAds = true;
        remote.pushNotificationMinLevel = 4;
        http.SetAnswer(kFileUrl, ScriptedTransport::Answer::Text(200, remote.ToJsonText()));
    }

    // Changes the splash manager's fields of the shipped splash scene.
    void EditSplash(const std::function<void(nlohmann::json&)>& edit) const {
        // Works on the file, so it has an effect only before Boot loads the scene.
        nlohmann::json splash = nlohmann::json::parse(std::ifstream(content / "scenes/Splash.json"));
        for (auto& object : splash["objects"]) {
            for (auto& component : object["components"]) {
                if (component["type"] == "SplashScreenManager") {
                    edit(component["fields"]);
                }
            }
        }
        WriteFile(content / "scenes/Splash.json", splash.dump());
    }
    void Boot() {
        // The folder is registered first so that the splash and the added level scene can be found
        // by name when they are loaded.
        Engine::SceneCatalog::Of(world).RegisterFolder();
        world.LoadSceneNow("Splash");
    }
    // Runs frames until the first level's scene is on screen (at most `seconds`).
    bool RunUntilLevel(double seconds = 20.0) {
        for (double t = 0; t < seconds; t += kFrame) {
            test.Step();
            // Any scene other than the splash counts as arrival; the caller checks which one it
            // is. A false result means that the time ran out.
            if (world.ActiveSceneName() != "Splash") {
                return true;
            }
        }
        return false;
    }

    // Returns the requests in sending order. Tracking requests are left out because they may fall
    // between the others and would shift the positions that tests compare.
    std::vector<std::string> SentUrls() const {
        std::vector<std::string> urls;
        for (const auto& sent : http.Sent()) {
            if (sent.url.find("/tracking/") == std::string::npos) {  // events go out whenever they may
                urls.push_back(sent.url);
            }
        }
        return urls;
    }
    std::vector<std::string> QueuedEventNames() const {
        std::vector<std::string> names;
        for (const auto& event : Tracking().Queue()) {
            // An event without a name becomes an empty string instead of being dropped, so it
            // would still show up in a comparison.
            names.push_back(event.eventName.value_or(""));
        }
        return names;
    }
    // The event's value is text holding seconds. The result is -1 if the event is not queued or
    // has no value, which no real duration can match.
    double LoadingEndSeconds() const {
        for (const auto& event : Tracking().Queue()) {
            if (event.eventName == "loading_end") {
                return std::stod(event.value.value_or("-1"));
            }
        }
        return -1.0;
    }
    // This and the next accessor dereference the instance pointer, so the object must exist; the
    // tests call them after Boot.
    static Kavora::SDK::TrackingManager& Tracking() { return *Kavora::SDK::TrackingManager::Instance(); }
    static GameApplication& Application() { return *GameApplication::Instance(); }
    // The opacity of an image below the splash scene's canvas.
    float Opacity(std::string_view name) const {
        return world.FindObject("Canvas")
            ->GetTransform()
            .Find(name)
            ->Object()
            .GetComponent<Engine::Image>()
            ->color.a;
    }

    // A copy would share the references and raw pointers that belong to the first rig's world.
    BootRig(const BootRig&) = delete;
    BootRig& operator=(const BootRig&) = delete;

    // The order matters: the world comes from test, the transport from the world, and the content
    // path from test's data folder.
    Engine::Testing::TestWorld test{kFrame};
    Engine::World& world = test.GetWorld();
    ScriptedTransport& http;
    fs::path content = test.DataFolder() / "built-in";
    Engine::ScriptedDeviceFacts* device = nullptr;
    Engine::ScriptedSocialSdk* socialSdk = nullptr;
    Engine::ScriptedAdMediation* adSdk = nullptr;
};

// ---- online ----

TEST(SplashScreenManagerTest, OnlineWithoutStoredIdAuthenticatesThenDistributesTheRemoteConfiguration) {
    BootRig rig;
    rig.Online("k-1");
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilLevel());
    rig.test.Step();
    EXPECT_EQ(rig.world.ActiveSceneName(), "Level");

    // The identity comes first; the cross-promotion fetch runs once the id is known.
    const std::vector<std::string> urls = rig.SentUrls();
    // Stops the test before the indexing below if too few requests went out. Further requests may
    // follow these three.
    ASSERT_GE(urls.size(), 3u);
    EXPECT_EQ(urls[0], kAuthUrl);
    EXPECT_EQ(urls[1], kPromoUrl);
    EXPECT_EQ(urls[2], kConfigUrl);
    EXPECT_EQ(rig.Tracking().KVUID(), "k-1");
    EXPECT_EQ(Kavora::PushNotificationManager::Instance()->Kvuid(), "k-1");

    EXPECT_EQ(rig.Tracking().cfgId, "remote");
    EXPECT_EQ(Kavora::OfflineData::GetString("CFGID"), "remote");
    EXPECT_EQ(rig.Application().LevelList(), (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(rig.Application().PushNotificationMinLevel, 4);
    EXPECT_EQ(rig.Application().GetDebugCode(), "dbg");
    EXPECT_TRUE(rig.Application().IsSkipEndLevelAds());
    EXPECT_TRUE(rig.Application().HasSetupAdNetworks());
    EXPECT_EQ(rig.Application().LevelIndexPos(), 0);

    // The ad SDK was started, its report reached the orchestrator, and the banner was asked for.
    Kavora::AdMediation& ads = *Kavora::AdMediation::Instance();
    // The remote configuration's 45 has replaced the timing in force.
    EXPECT_EQ(ads.AdsFrequency().Interstitial, 45);
    EXPECT_EQ(rig.adSdk->CountOf(Engine::ScriptedAdMediation::CallKind::Initialize), 1);
    // The scripted SDK reports completion when the test tells it to, and the frame after that lets
    // the report reach the game.
    rig.adSdk->FinishInitialization();
    rig.test.Step();
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_GE(rig.adSdk->CountOf(Engine::ScriptedAdMediation::CallKind::RequestBanner), 1);
}

TEST(SplashScreenManagerTest, OnlineWithStoredIdSkipsAuthenticationAndHandsTheIdOverFirst) {
    BootRig rig;
    // Stored before the boot, which looks for an id there first.
    Kavora::OfflineData::SetString("KVUID", "stored-1");
    // If authentication ran after all, this id would turn up in the checks below in place of the
    // stored one.
    rig.Online("never-asked");
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilLevel());

    EXPECT_EQ(rig.http.SentCount(kAuthUrl), 0u);
    const std::vector<std::string> urls = rig.SentUrls();
    ASSERT_GE(urls.size(), 2u);
    EXPECT_EQ(urls[0], kPromoUrl);  // sent by the id hand-over, before the configuration request
    EXPECT_EQ(urls[1], kConfigUrl);
    EXPECT_EQ(rig.Tracking().KVUID(), "stored-1");
    EXPECT_EQ(Kavora::PushNotificationManager::Instance()->Kvuid(), "stored-1");
    EXPECT_EQ(rig.Tracking().cfgId, "remote");
}

// ---- offline ----

TEST(SplashScreenManagerTest, ForcedOfflineDataStillObtainsTheIdentityButTakesTheBuiltInConfiguration) {
    BootRig rig;
    rig.Online("k-2");
    // The network stays reachable, so the missing configuration request is due to this field and
    // not to the connection.
    rig.EditSplash([](nlohmann::json& fields) { fields["forceTestOfflineData"] = true; });
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilLevel());

    EXPECT_EQ(rig.http.SentCount(kAuthUrl), 1u);
    EXPECT_EQ(rig.http.SentCount(kConfigUrl), 0u);
    EXPECT_EQ(rig.Tracking().KVUID(), "k-2");
    EXPECT_EQ(rig.Tracking().cfgId, "builtin");
    EXPECT_EQ(rig.Application().LevelList(), (std::vector<std::string>{"B1", "B2"}));
    // No adsFrequencyDef in the configuration: the timings in force stay.
    EXPECT_EQ(Kavora::AdMediation::Instance()->AdsFrequency().Interstitial, 90);
}

TEST(SplashScreenManagerTest, OfflineSendsNothingAndTakesTheStoredCopyOfThisBuild) {
    BootRig rig;
    rig.device->reachability = Engine::NetworkReachability::NotReachable;
    // The stored copy has an id and level list of its own, so the checks can tell it from the
    // built-in one.
    ASSERT_TRUE(Kavora::Utils::SaveFile(Config("stored", {"L2"}), "save.bin"));
    Kavora::OfflineData::SetString("BUILD_NUMBER", "1");  // the shipped build settings' number
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilLevel());

    EXPECT_THAT(rig.SentUrls(), IsEmpty());
    EXPECT_EQ(rig.Tracking().cfgId, "stored");
    EXPECT_EQ(rig.Application().LevelList(), (std::vector<std::string>{"L2"}));
    // Nobody got an id from the boot.
    EXPECT_EQ(rig.Tracking().KVUID(), "");
    EXPECT_FALSE(Kavora::PushNotificationManager::Instance()->IsSetUp());
}

TEST(SplashScreenManagerTest, OfflineOnANewBuildTakesTheBuiltInDefaultAndStoresItWithTheBuildNumber) {
    BootRig rig;
    rig.device->reachability = Engine::NetworkReachability::NotReachable;
    ASSERT_TRUE(Kavora::Utils::SaveFile(Config("stored", {"L2"}), "save.bin"));
    // The stored build number differs from the running build's "1", so the saved copy is passed
    // over even though it can be read.
    Kavora::OfflineData::SetString("BUILD_NUMBER", "0");
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilLevel());

    EXPECT_EQ(rig.Tracking().cfgId, "builtin");
    EXPECT_EQ(Kavora::OfflineData::GetString("BUILD_NUMBER"), "1");
    // Reads the file back to show that the old copy was overwritten and not merely ignored for
    // this run.
    EXPECT_EQ(Kavora::Utils::LoadFile<GameConfig>("save.bin")->cfgId, "builtin");
}

// ---- events and duration ----

TEST(SplashScreenManagerTest, EventsAreLoadingStartThenOpenWhenTheSocialSdkIsReadyThenLoadingEnd) {
    BootRig rig;
    rig.device->reachability = Engine::NetworkReachability::NotReachable;
    rig.Boot();
    rig.test.StepSeconds(1.0);
    // The splash has been running for a second, but "open" is held back until the social SDK
    // reports that it is ready. The tests that never finish the SDK still reach the level, so the
    // splash itself does not wait for it.
    EXPECT_THAT(rig.QueuedEventNames(), ElementsAre("loading_start"));
    rig.socialSdk->FinishInitialization();
    ASSERT_TRUE(rig.RunUntilLevel());
    EXPECT_THAT(rig.QueuedEventNames(), ElementsAre("loading_start", "open", "loading_end"));
}

// The splash lasts at least 3 s up to the fade-out (the 2 s fade-in counts) and "loading_end"
// adds the fade-out's fadingTime (1 s); a configuration that comes later gets no extra wait. A
// device clock set back an hour during the splash changes nothing.
TEST(SplashScreenManagerTest, TheSplashLastsAtLeastThreeSecondsOnSteadyTime) {
    // The first two delays leave the minimum in charge; the third makes the configuration arrive
    // after it.
    for (const double authDelay : {0.0, 0.5, 5.0}) {
        SCOPED_TRACE(authDelay);
        BootRig rig;
        rig.Online("k-3", static_cast<int>(authDelay / kFrame));
        rig.Boot();
        rig.test.Step();  // the boot task starts
        // Taken after the first frame, when the boot task starts, so that both measure from nearly
        // the same moment.
        const double start = rig.world.GetTime().SteadyTime();
        double readyAt = -1.0;
        bool wallMoved = false;
        while (rig.world.ActiveSceneName() == "Splash" && rig.world.GetTime().SteadyTime() - start < 20.0) {
            rig.test.Step();
            const double now = rig.world.GetTime().SteadyTime() - start;
            // Records the first frame on which the level list is present, the sign that the
            // configuration has been handed out.
            if (readyAt < 0.0 && rig.Application().LevelList()) {
                readyAt = now;
            }
            // Moves the wall clock back once, in the middle of the splash. A duration taken from
            // wall time would come out about an hour short.
            if (!wallMoved && now > 0.5) {
                wallMoved = true;
                rig.test.Clock().SetWallNow(std::chrono::system_clock::now() - std::chrono::hours(1));
            }
        }
        ASSERT_GT(readyAt, 0.0);
        // An early configuration gives 3 + 1 = 4 seconds; one ready at 6.5 would give 7.5. Two
        // frames, 0.1 s, are allowed for rounding to frames.
        EXPECT_NEAR(rig.LoadingEndSeconds(), std::max(3.0, readyAt) + 1.0, 2 * kFrame);
        if (authDelay >= 5.0) {
            EXPECT_GT(rig.LoadingEndSeconds(), 7.0);
        }
    }
}

// ---- logos ----

TEST(SplashScreenManagerTest, LogosStartTransparentFadeInAndOut) {
    BootRig rig;
    rig.device->reachability = Engine::NetworkReachability::NotReachable;
    rig.Boot();
    // Read before any frame has run, so the logos must already be transparent when the scene is
    // loaded.
    EXPECT_FLOAT_EQ(rig.Opacity("Logo"), 0.0f);
    EXPECT_FLOAT_EQ(rig.Opacity("Sub Logo"), 0.0f);
    rig.test.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(rig.Opacity("Logo"), 1.0f);
    EXPECT_FLOAT_EQ(rig.Opacity("Sub Logo"), 1.0f);
    // The total is now 3.25 s, a quarter of a second into the one-second fade-out, so the opacity
    // must lie strictly between 0 and 1.
    rig.test.StepSeconds(1.75);  // the fade-out began at 3 s
    EXPECT_LT(rig.Opacity("Logo"), 1.0f);
    EXPECT_GT(rig.Opacity("Logo"), 0.0f);
    ASSERT_TRUE(rig.RunUntilLevel());
    EXPECT_THAT(rig.test.Errors(), IsEmpty());
}

TEST(SplashScreenManagerTest, WithoutASubLogoOnlyTheLogoFades) {
    BootRig rig;
    rig.device->reachability = Engine::NetworkReachability::NotReachable;
    // Removing the entry leaves the field unset while the image itself stays in the scene, so its
    // opacity can still be checked.
    rig.EditSplash([](nlohmann::json& fields) { fields.erase("sublogo"); });
    rig.Boot();
    rig.test.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(rig.Opacity("Logo"), 1.0f);
    rig.test.StepSeconds(1.75);
    EXPECT_LT(rig.Opacity("Logo"), 1.0f);
    EXPECT_FLOAT_EQ(rig.Opacity("Sub Logo"), 1.0f);  // as the scene has it, untouched
    ASSERT_TRUE(rig.RunUntilLevel());
    EXPECT_THAT(rig.test.Errors(), IsEmpty());
}

// ---- the first level ----

TEST(SplashScreenManagerTest, ALevelWithoutASceneIsLoggedAndTheGameGoesOn) {
    BootRig rig;
    rig.device->reachability = Engine::NetworkReachability::NotReachable;
    ASSERT_TRUE(Kavora::Utils::SaveFile(Config("stored", {"Unknown"}), "save.bin"));
    // Matches the running build, so the stored configuration with the unknown level is the one
    // used.
    Kavora::OfflineData::SetString("BUILD_NUMBER", "1");
    rig.Boot();
    // A fixed time is run because no level will appear. The level would be due at about 4 s, so 6
    // s is enough for the failed load to have happened.
    rig.test.StepSeconds(6.0);
    // "Unknown" has no record: the coming-soon scene "Soon", which this content lacks.
    EXPECT_EQ(rig.world.ActiveSceneName(), "Splash");
    EXPECT_TRUE(rig.test.Logged("Soon"));
}

}  // namespace
