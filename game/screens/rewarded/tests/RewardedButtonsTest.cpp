// Tests of the two buttons that trade a rewarded video for a benefit: skipping the level and a
// fixed number of coins.
//
// Sections:
//   the rig            a run kept across scenes on the scripted ad SDK, a level with both buttons
//   debug mode         the benefit at once, without a video
//   the ready flag     disabled until a video loads; without ad orchestration or game application
//   videos             the coins paid, a skip recorded, a video without a reward, the store open
//   the scene's level  no skip once the play position has left the scene's level

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdMediation.h"
#include "game/level-flow/AnalyticsManager.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/level-flow/LevelHash.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/level-flow/installers/AudioInstaller.h"
#include "game/level-flow/installers/BackendInstaller.h"
#include "game/level-flow/installers/EconomyInstaller.h"
#include "game/level-flow/installers/MiniGameContextInstaller.h"
#include "game/level-flow/installers/ProgressionAndSceneInstaller.h"
#include "game/meta/AudioManager.h"
#include "game/records/GameSceneInfo.h"
#include "game/screens/ButtonBase.h"
#include "game/screens/CoinsText.h"
#include "game/screens/rewarded/RewardedCoinsButton.h"
#include "game/screens/rewarded/SkipLevelButton.h"
#include "game/screens/store/StoreButton.h"
#include "game/testing/ScriptedAds.h"

namespace {

using Engine::ScriptedAdMediation;
using Kind = ScriptedAdMediation::CallKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 0.25;
const std::string kVideo = "rv-1";
const std::string kSkipEvent = "Level Skiped event, tag: ";

// ---- the rig ----

struct RunSetup {
    bool app = true;         // a GameApplication in the run
    bool ads = true;         // an AdMediation in the run
    bool debug = false;      // debug mode on
    bool bindRecord = true;  // the level's context binds its scene record
};

// A run kept across scenes (game application, ad orchestration on the scripted SDK, progression
// and scene loading, wallet, analytics, audio) and the level "Level" of L1 with both buttons, a
// coin counter and a store button. L2 and L3 play in the scene "Next", which notes each load.
class RewardedRig {
public:
    explicit RewardedRig(RunSetup setup = {}) : test(kFrame) {
        sdk = &GameTesting::InstallScriptedAds(World());

        World().RegisterScene("Boot", [this, setup](Engine::World& w) { BuildRun(w, setup); });
        World().RegisterScene("Level", [this, setup](Engine::World& w) { BuildLevel(w, setup); });
        World().RegisterScene("Next",
                              [this](Engine::World& w) { loadedAt.push_back(w.GetTime().GameTime()); });
        World().LoadSceneNow("Boot");
        if (GameApplication* app = GameApplication::Instance()) {
            app->GenerateLevelList({"L1", "L2", "L3"});
            if (setup.debug) {
                app->EnableDebugMode();
            }
        }
        if (Kavora::AdMediation* mediation = Kavora::AdMediation::Instance()) {
            mediation->Initialize();
        }
        World().LoadSceneNow("Level");
        test.Step();  // the buttons start
    }

    Engine::World& World() { return test.GetWorld(); }
    double Now() { return World().GetTime().GameTime(); }
    std::int32_t Coins() const { return wallet->Coins; }
    GameApplication& App() { return *GameApplication::Instance(); }

    // A click reaches the button only while it is interactable, as a player's does.
    static void Click(UI::ButtonBase& button) { button.OnPointerClick(Engine::PointerEventData{}); }

    void LoadVideo() { sdk->LoadSucceeded(kVideo); }
    // The player watches the video to its end (or closes it early) and the outcome comes.
    void FinishVideo(bool rewarded) {
        test.Step(4);
        if (rewarded) {
            sdk->RewardReceived(kVideo);
        }
        sdk->Closed(kVideo);
        test.StepSeconds(4.0);  // past the grace period of a reward that does not come
    }
    std::string SavedRecord() const {
        std::ifstream in(GameApplication::Instance()->SavedFilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int SkipEvents() const {
        int count = 0;
        for (const auto& entry : test.Logs()) {
            count += entry.message.starts_with(kSkipEvent) ? 1 : 0;
        }
        return count;
    }

    Engine::Testing::TestWorld test;
    ScriptedAdMediation* sdk = nullptr;
    Economy::PlayerWallet* wallet = nullptr;
    ProgressionManager* progression = nullptr;
    UI::SkipLevelButton* skip = nullptr;
    UI::RewardedCoinsButton* coins = nullptr;
    Engine::TextLabel* amount = nullptr;
    UI::CoinsText* counter = nullptr;
    UI::StoreButton* store = nullptr;
    std::vector<double> loadedAt;

private:
    void BuildRun(Engine::World& w, const RunSetup& setup) {
        if (setup.app) {
            w.CreateObject("App").AddComponent<GameApplication>();
        }
        if (setup.ads) {
            auto& mediation = w.CreateObject("Ads").AddComponent<Kavora::AdMediation>();
            mediation.androidBannerAdUnit = {"ban-1"};
            mediation.androidInterstitialAdUnit = {"int-1"};
            mediation.androidRVAdUnit = {kVideo};
        }
        Engine::SceneObject& run = w.CreateObject("Run");
        w.KeepAcrossScenes(run);
        progression = &run.AddComponent<ProgressionManager>();
        progression->baseProgression = std::make_shared<GameSceneProgression>();
        progression->baseProgression->miniGames = {GameSceneInfo{"Level", "L1"}, GameSceneInfo{"Next", "L2"},
                                                   GameSceneInfo{"Next", "L3"}};
        progression->comingSoonScene = GameSceneInfo{"Next", "coming soon"};
        auto& scenes = run.AddComponent<GameSceneManager>();
        auto& installer = run.AddComponent<ProgressionAndSceneInstaller>();
        installer.progressionManager = *progression;
        installer.sceneManager = scenes;
        wallet = &run.AddComponent<Economy::PlayerWallet>();
        run.AddComponent<EconomyInstaller>().playerWallet = *wallet;
        run.AddComponent<BackendInstaller>().analyticsManager = run.AddComponent<Backend::AnalyticsManager>();
        run.AddComponent<AudioInstaller>().audioManager = run.AddComponent<Audio::AudioManager>();
    }

    void BuildLevel(Engine::World& w, const RunSetup& setup) {
        auto& game = w.CreateObject("Game").AddComponent<MiniGameManager>();
        if (setup.bindRecord) {
            w.CreateObject("Level Flow").AddComponent<MiniGameContextInstaller>().miniGameManager = game;
        }
        skip = &w.CreateObject("Skip").AddComponent<UI::SkipLevelButton>();
        Engine::SceneObject& coinsButton = w.CreateObject("Coins");
        amount = &w.CreateObject("Amount", &coinsButton.GetTransform()).AddComponent<Engine::TextLabel>();
        coins = &coinsButton.AddComponent<UI::RewardedCoinsButton>();
        coins->amountText = *amount;
        Engine::SceneObject& counterObject = w.CreateObject("Counter");
        auto& counterText = counterObject.AddComponent<Engine::TextLabel>();
        counter = &counterObject.AddComponent<UI::CoinsText>();
        counter->coinsText = counterText;
        store = &w.CreateObject("Store").AddComponent<UI::StoreButton>();
        store->hideOnPressed = false;
    }
};

// ---- debug mode ----

TEST(RewardedButtonsTest, DebugModeSkipsAtOnceAndPaysAtEveryPressWithoutAVideo) {
    RewardedRig rig({.debug = true});
    EXPECT_TRUE(rig.skip->IsInteractable());  // no video is ready
    EXPECT_TRUE(rig.coins->IsInteractable());

    for (int press = 0; press < 3; ++press) {
        RewardedRig::Click(*rig.coins);
    }
    EXPECT_EQ(rig.Coins(), 600);
    EXPECT_TRUE(rig.coins->IsInteractable());

    RewardedRig::Click(*rig.skip);
    EXPECT_TRUE(rig.test.Logged(kSkipEvent + "L1", Engine::LogLevel::Info));
    EXPECT_EQ(rig.App().GetLevelName(), "L2");
    rig.test.Step();
    EXPECT_EQ(rig.loadedAt.size(), 1u);
    EXPECT_EQ(rig.sdk->CountOf(Kind::ShowRewardedVideo), 0);
}

// ---- the ready flag ----

TEST(RewardedButtonsTest, BothButtonsAreEnabledExactlyWhileAVideoIsReady) {
    const struct {
        const char* name;
        RunSetup setup;
        bool enabledAtStart;
        bool followsTheVideo;
    } cases[] = {
        {"ad orchestration", {}, false, true},
        {"no game application: debug mode counts as off", {.app = false}, false, true},
        {"no ad orchestration: enabled, a press does nothing", {.ads = false}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardedRig rig(c.setup);
        for (UI::ButtonBase* button :
             {static_cast<UI::ButtonBase*>(rig.skip), static_cast<UI::ButtonBase*>(rig.coins)}) {
            EXPECT_EQ(button->IsInteractable(), c.enabledAtStart);
        }
        EXPECT_EQ(rig.skip->HasRegisteredRewardLoaded(), c.followsTheVideo);
        // A press without a video (one that slips through a disabled button too): nothing is
        // shown, paid or skipped.
        rig.skip->Submit();
        rig.coins->Submit();
        rig.test.Step();
        EXPECT_EQ(rig.sdk->CountOf(Kind::ShowRewardedVideo), 0);
        EXPECT_EQ(rig.Coins(), 0);
        EXPECT_THAT(rig.loadedAt, IsEmpty());
        EXPECT_EQ(rig.SkipEvents(), 0);
        if (c.followsTheVideo) {
            rig.LoadVideo();
            EXPECT_TRUE(rig.skip->IsInteractable());
            EXPECT_TRUE(rig.coins->IsInteractable());
        }
    }
}

// ---- videos ----

TEST(RewardedButtonsTest, TheCoinsButtonShowsItsAmountAndPaysItAfterEachCompletedVideo) {
    RewardedRig rig;
    EXPECT_EQ(rig.coins->rewardAmount, 200);
    EXPECT_EQ(rig.amount->Text(), "200");
    for (int video = 1; video <= 2; ++video) {
        SCOPED_TRACE(video);
        rig.LoadVideo();
        RewardedRig::Click(*rig.coins);
        EXPECT_EQ(rig.sdk->CountOf(Kind::ShowRewardedVideo, kVideo), video);
        EXPECT_FALSE(rig.coins->IsInteractable());
        EXPECT_FALSE(rig.skip->IsInteractable());  // showing clears the ready flag for every button
        rig.FinishVideo(true);
        EXPECT_EQ(rig.Coins(), 200 * video);
        EXPECT_FALSE(rig.coins->IsInteractable());  // until the next video is ready
    }
    EXPECT_THAT(rig.loadedAt, IsEmpty());
}

TEST(RewardedButtonsTest, ASkipAfterAVideoRecordsTheLevelAndLoadsTheNextOneForGood) {
    RewardedRig rig;
    rig.LoadVideo();
    RewardedRig::Click(*rig.skip);
    EXPECT_FALSE(rig.coins->IsInteractable());  // the skip's video plays
    EXPECT_EQ(rig.App().GetLevelName(), "L1");

    rig.FinishVideo(true);
    EXPECT_TRUE(rig.test.Logged(kSkipEvent + "L1", Engine::LogLevel::Info));
    EXPECT_EQ(rig.loadedAt.size(), 1u);
    EXPECT_EQ(rig.sdk->CountOf(Kind::ShowInterstitial), 0);
    EXPECT_EQ(rig.Coins(), 0);

    // A relaunch reads "game.bin": the skipped level is completed and not offered again.
    rig.App().LoadData();
    rig.App().GenerateLevelList({"L1", "L2", "L3"});
    rig.App().BeginLevel();
    EXPECT_EQ(rig.App().SavedLevelHashes().count(LevelHash::Of("L1")), 1u);
    EXPECT_EQ(rig.App().GetLevelName(), "L2");
}

TEST(RewardedButtonsTest, AVideoClosedWithoutARewardNeitherPaysNorSkips) {
    for (const bool skipButton : {true, false}) {
        SCOPED_TRACE(skipButton ? "skip" : "coins");
        RewardedRig rig;
        UI::ButtonBase& button = skipButton ? static_cast<UI::ButtonBase&>(*rig.skip) : *rig.coins;
        rig.LoadVideo();
        RewardedRig::Click(button);
        rig.FinishVideo(false);
        EXPECT_EQ(rig.Coins(), 0);
        EXPECT_THAT(rig.loadedAt, IsEmpty());
        EXPECT_EQ(rig.SkipEvents(), 0);
        EXPECT_EQ(rig.App().GetLevelName(), "L1");
        EXPECT_FALSE(button.IsInteractable());
        rig.LoadVideo();
        EXPECT_TRUE(button.IsInteractable());
    }
}

TEST(RewardedButtonsTest, WithTheStoreOpenTheCoinsButtonStillPaysAndTheCounterCounts) {
    RewardedRig rig;
    rig.store->Submit();
    EXPECT_EQ(rig.World().GetTime().TimeScale(), 0.0);
    const double frozenAt = rig.Now();
    rig.LoadVideo();
    RewardedRig::Click(*rig.coins);
    rig.FinishVideo(true);
    EXPECT_EQ(rig.Coins(), 200);
    EXPECT_EQ(rig.counter->CurrentValue(), 200);
    EXPECT_EQ(rig.Now(), frozenAt);  // game time stood still throughout
    rig.store->CloseStore();
    EXPECT_EQ(rig.World().GetTime().TimeScale(), 1.0);
}

// ---- the scene's level ----

// The win sequence's advance step has moved the play position on while the level's scene is still
// up: a skip now would record the next level as completed without it being played.
TEST(RewardedButtonsTest, ASkipDoesNothingOnceThePlayPositionHasLeftTheScenesLevel) {
    enum class Path { DebugPressAfterTheWin, RewardAfterTheWin, SecondSkipInOneFrame, NoBoundRecord };
    const struct {
        const char* name;
        Path path;
        RunSetup setup;
    } cases[] = {
        {"debug press after the win's advance", Path::DebugPressAfterTheWin, {.debug = true}},
        {"a video's reward arriving after the win's advance", Path::RewardAfterTheWin, {}},
        {"a second skip in the same frame", Path::SecondSkipInOneFrame, {.debug = true}},
        {"no record bound into the scene", Path::NoBoundRecord, {.debug = true, .bindRecord = false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardedRig rig(c.setup);
        switch (c.path) {
            case Path::DebugPressAfterTheWin:
                rig.progression->AdvanceProgress();  // the advance step
                break;
            case Path::RewardAfterTheWin:
                rig.LoadVideo();
                RewardedRig::Click(*rig.skip);
                rig.progression->AdvanceProgress();
                break;
            case Path::SecondSkipInOneFrame:
                RewardedRig::Click(*rig.skip);
                break;
            case Path::NoBoundRecord:
                EXPECT_TRUE(rig.test.Logged("SkipLevelButton has no level record bound"));
                break;
        }
        const std::string record = rig.SavedRecord();
        const std::string position = rig.App().GetLevelName();
        const int events = rig.SkipEvents();
        const std::size_t loads = rig.loadedAt.size();

        if (c.path == Path::RewardAfterTheWin) {
            rig.FinishVideo(true);
        } else {
            RewardedRig::Click(*rig.skip);
        }
        rig.test.Step();
        EXPECT_EQ(rig.SavedRecord(), record);
        EXPECT_EQ(rig.App().GetLevelName(), position);
        EXPECT_EQ(rig.SkipEvents(), events);
        EXPECT_EQ(rig.loadedAt.size(), c.path == Path::SecondSkipInOneFrame ? 1u : loads);
    }
}

}  // namespace
