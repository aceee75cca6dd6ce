// Tests of the win panel's two ways on: continue with the normal reward, or a rewarded video for
// three times as much.
//
// Sections:
//   the rig           a run kept across scenes on the scripted ad SDK, the level with the win panel
//   continue          paid once, then on after the delay through the interstitial switch, or at once
//   the video reward  paid three times, none without a reward, continue pressed mid-video, debug mode
//   the video button  following the ready flag, without ad orchestration, after the screen is left

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/PointerEventData.h"
#include "game/ads/AdMediation.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/level-flow/installers/EconomyInstaller.h"
#include "game/level-flow/installers/ProgressionAndSceneInstaller.h"
#include "game/records/GameSceneInfo.h"
#include "game/screens/ActionButton.h"
#include "game/screens/WinScreenManager.h"
#include "game/testing/ScriptedAds.h"

namespace {

using Engine::ScriptedAdMediation;
using Kind = ScriptedAdMediation::CallKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The 1.5 s wait is six frames, and sums of 0.25 carry no rounding error, so the tests may compare
// load times with pressedAt + 1.5 for exact equality.
constexpr double kFrame = 0.25;  // exact in binary: the 1.5 s wait ends on a frame
const std::string kInterstitial = "int-1";
const std::string kVideo = "rv-1";

// ---- the rig ----

struct RunSetup {
    bool app = true;       // a GameApplication in the run
    bool ads = true;       // an AdMediation in the run
    bool debug = false;    // debug mode on
    bool skipAds = false;  // skipEndLevelAds on
};

// A run kept across scenes (game application, ad orchestration on the scripted SDK, progression
// and scene loading, wallet) and the level "Level" with the win panel. The level just won has been
// advanced past, so the current level is "L2", whose scene "Next" notes when it is loaded (without
// a game application the coming-soon record, also "Next", is loaded).
class WinRig {
public:
    explicit WinRig(RunSetup setup = {}) : test(kFrame) {
        sdk = &GameTesting::InstallScriptedAds(World());

        World().RegisterScene("Boot", [this, setup](Engine::World& w) { BuildRun(w, setup); });
        World().RegisterScene("Level", [this](Engine::World& w) { BuildLevel(w); });
        World().RegisterScene("Next",
                              [this](Engine::World& w) { loadedAt.push_back(w.GetTime().GameTime()); });
        World().LoadSceneNow("Boot");
        if (GameApplication* app = GameApplication::Instance()) {
            app->GenerateLevelList({"L1", "L2"});
            app->NextLevel();
            if (setup.debug) {
                app->EnableDebugMode();
            }
            app->SetSkipEndLevelAds(setup.skipAds);
        }
        if (Kavora::AdMediation* mediation = Kavora::AdMediation::Instance()) {
            auto frequency = std::make_shared<AdsFrequencyDef>();
            frequency->DelayLoadInt = 0;
            mediation->SetAdsFrequency(frequency);
            mediation->Initialize();
        }
        World().LoadSceneNow("Level");
        test.Step();  // the panel starts
    }

    Engine::World& World() { return test.GetWorld(); }
    double Now() { return World().GetTime().GameTime(); }
    std::int32_t Coins() const { return wallet->Coins; }
    Kavora::AdMediation& Ads() { return *Kavora::AdMediation::Instance(); }

    // A click reaches the button only while it is interactable, as a player's does.
    static void Click(UI::ActionButton& button) { button.OnPointerClick(Engine::PointerEventData{}); }

    // A reported load takes effect without a frame: tests read the video button's state straight
    // afterwards. The outcome of a shown video, in contrast, is awaited with a step.
    void LoadVideo() { sdk->LoadSucceeded(kVideo); }
    void LoadInterstitial() { sdk->LoadSucceeded(kInterstitial); }
    // Runs frames until the next level has loaded, at most `seconds`.
    void StepUntilLoaded(double seconds) {
        // The limit is in game time: 3.0 s is at most 12 frames. Running out of time is not
        // reported here, so callers check `loadedAt` themselves.
        const double end = Now() + seconds;
        while (loadedAt.empty() && Now() < end) {
            test.Step();
        }
    }

    Engine::Testing::TestWorld test;
    ScriptedAdMediation* sdk = nullptr;
    // The wallet sits on the kept "Run" object, so this pointer stays valid across scenes. The
    // three pointers below belong to the current level and are set afresh each time "Level" is
    // built.
    Economy::PlayerWallet* wallet = nullptr;
    UI::WinScreenManager* screen = nullptr;
    UI::ActionButton* video = nullptr;
    UI::ActionButton* next = nullptr;
    std::vector<double> loadedAt;

private:
    void BuildRun(Engine::World& w, const RunSetup& setup) {
        if (setup.app) {
            w.CreateObject("App").AddComponent<GameApplication>();
        }
        if (setup.ads) {
            auto& mediation = w.CreateObject("Ads").AddComponent<Kavora::AdMediation>();
            // The unit names must equal the constants the tests pass to the SDK fake, or reported
            // loads and closes would concern units this run does not use.
            mediation.androidBannerAdUnit = {"ban-1"};
            mediation.androidInterstitialAdUnit = {kInterstitial};
            mediation.androidRVAdUnit = {kVideo};
        }
        Engine::SceneObject& run = w.CreateObject("Run");
        // Progression, scene loading and wallet are created in "Boot" but needed in "Level" and
        // after it, so their object has to survive the scene changes.
        w.KeepAcrossScenes(run);
        auto& progression = run.AddComponent<ProgressionManager>();
        progression.baseProgression = std::make_shared<GameSceneProgression>();
        progression.baseProgression->miniGames = {GameSceneInfo{"Level", "L1"}, GameSceneInfo{"Next", "L2"}};
        // This record shares the scene "Next" with level "L2", so a run without a game application
        // also ends up in `loadedAt`.
        progression.comingSoonScene = GameSceneInfo{"Next", "coming soon"};
        auto& scenes = run.AddComponent<GameSceneManager>();
        auto& installer = run.AddComponent<ProgressionAndSceneInstaller>();
        installer.progressionManager = progression;
        installer.sceneManager = scenes;
        wallet = &run.AddComponent<Economy::PlayerWallet>();
        run.AddComponent<EconomyInstaller>().playerWallet = *wallet;
    }

    void BuildLevel(Engine::World& w) {
        Engine::SceneObject& panel = w.CreateObject("Win panel");
        video = &w.CreateObject("Video", &panel.GetTransform()).AddComponent<UI::ActionButton>();
        next = &w.CreateObject("Continue", &panel.GetTransform()).AddComponent<UI::ActionButton>();
        screen = &panel.AddComponent<UI::WinScreenManager>();
        // The buttons are assigned before the first step, in which the panel starts and needs
        // them.
        screen->rewardedButton = *video;
        screen->nextButton = *next;
    }
};

// ---- continue ----

TEST(WinScreenManagerTest, ContinuePaysOnceThenLeavesAfterTheDelayThroughTheInterstitialSwitch) {
    // Each case states whether an interstitial stands between the wait and the next level. Without
    // a game application there are no switches to read, so the ad is shown as in a normal run.
    const struct {
        const char* name;
        RunSetup setup;
        bool interstitialShown;
    } cases[] = {
        {"an interstitial is shown", {}, true},
        {"debug mode: none", {.debug = true}, false},
        {"skipEndLevelAds: none", {.skipAds = true}, false},
        {"no ad orchestration: straight on", {.ads = false}, false},
        {"no game application: switches off", {.app = false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WinRig rig(c.setup);
        if (c.setup.ads) {
            rig.LoadInterstitial();
        }
        const double pressedAt = rig.Now();
        WinRig::Click(*rig.next);
        WinRig::Click(*rig.next);
        // Calling the handler directly bypasses the interactable check that stops the second
        // click, so here the screen itself must refuse to pay twice.
        rig.screen->HandlePressed(*rig.next);  // a second press that slips through
        EXPECT_EQ(rig.Coins(), 100);
        EXPECT_FALSE(rig.video->IsInteractable());
        EXPECT_FALSE(rig.next->IsInteractable());

        // Five frames, 1.25 s: neither the ad nor the level may come early. The next step
        // completes the 1.5 s.
        rig.test.StepSeconds(1.5 - kFrame);
        EXPECT_THAT(rig.loadedAt, IsEmpty());
        EXPECT_EQ(rig.sdk->CountOf(Kind::ShowInterstitial), 0);
        rig.test.Step();
        EXPECT_EQ(rig.sdk->CountOf(Kind::ShowInterstitial), c.interstitialShown ? 1 : 0);
        if (c.interstitialShown) {
            EXPECT_THAT(rig.loadedAt, IsEmpty());  // the level waits for the interstitial
            // The ad stays open for another second; the level loads only after it is reported
            // closed, so no exact load time is expected in this branch.
            rig.test.Step(4);
            rig.sdk->Closed(kInterstitial);
            rig.StepUntilLoaded(1.0);
            ASSERT_EQ(rig.loadedAt.size(), 1u);
        } else {
            EXPECT_THAT(rig.loadedAt, ElementsAre(pressedAt + 1.5));
        }
        // Eight frames are 2 s, longer than the 1.5 s wait, so a second leave started by the extra
        // presses would show up here.
        rig.test.Step(8);
        EXPECT_EQ(rig.loadedAt.size(), 1u);  // one load
        EXPECT_EQ(rig.Coins(), 100);
    }
}

TEST(WinScreenManagerTest, ContinueWithoutALoadedInterstitialGoesOnAtOnce) {
    WinRig rig;
    const double pressedAt = rig.Now();
    WinRig::Click(*rig.next);
    rig.StepUntilLoaded(3.0);
    // With an ad layer but no ad loaded, the exit happens on the very frame the wait ends, with no
    // extra delay.
    EXPECT_THAT(rig.loadedAt, ElementsAre(pressedAt + 1.5));
    EXPECT_EQ(rig.sdk->CountOf(Kind::ShowInterstitial), 0);
}

// ---- the video reward ----

TEST(WinScreenManagerTest, ARewardedVideoPaysThreeTimesAndLeavesWithoutAnInterstitial) {
    WinRig rig;
    rig.LoadVideo();
    // An interstitial is made ready on purpose: that none is shown later is then the screen's
    // decision and not a lack of ads.
    rig.LoadInterstitial();
    WinRig::Click(*rig.video);
    EXPECT_EQ(rig.sdk->CountOf(Kind::ShowRewardedVideo, kVideo), 1);
    // While the video plays its button is off but Continue stays usable, and nothing is paid until
    // the reward is reported.
    EXPECT_FALSE(rig.video->IsInteractable());
    EXPECT_TRUE(rig.next->IsInteractable());
    EXPECT_EQ(rig.Coins(), 0);

    rig.test.Step(4);
    rig.sdk->RewardReceived(kVideo);
    rig.sdk->Closed(kVideo);
    rig.test.Step();  // the outcome
    // The wait counts from the frame in which the outcome arrived, not from the click, so the time
    // is taken after that step.
    const double paidAt = rig.Now();
    EXPECT_EQ(rig.Coins(), 300);
    EXPECT_FALSE(rig.next->IsInteractable());
    // After the 300 coins both routes are tried again, the click and the direct handler call;
    // neither may add the 100 of Continue or restart the wait.
    WinRig::Click(*rig.next);
    rig.screen->HandlePressed(*rig.next);
    rig.StepUntilLoaded(3.0);
    EXPECT_THAT(rig.loadedAt, ElementsAre(paidAt + 1.5));
    EXPECT_EQ(rig.sdk->CountOf(Kind::ShowInterstitial), 0);
    EXPECT_EQ(rig.Coins(), 300);
}

TEST(WinScreenManagerTest, AVideoWithoutARewardPaysNothingAndContinueStillWorks) {
    enum class End { NoReward, FailedToPlay, NoneReady };
    const struct {
        const char* name;
        End end;
    } cases[] = {
        {"closed without a reward", End::NoReward},
        {"failed to play", End::FailedToPlay},
        {"no video ready: nothing is shown", End::NoneReady},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WinRig rig;
        if (c.end == End::NoneReady) {
            // Without a ready video the button is off and a click would be ignored, so the handler
            // is called directly to reach the screen's own check.
            rig.screen->HandleRewarded(*rig.video);  // a press that slips through
            EXPECT_EQ(rig.sdk->CountOf(Kind::ShowRewardedVideo), 0);
        } else {
            rig.LoadVideo();
            WinRig::Click(*rig.video);
            if (c.end == End::NoReward) {
                rig.sdk->Closed(kVideo);
            } else {
                rig.sdk->FailedToPlay(kVideo, Engine::AdErrorCode::PlaybackError, "broken");
            }
        }
        // Four seconds is well past the 1.5 s wait, so a leave wrongly started by the failed video
        // would have loaded a level by now.
        rig.test.StepSeconds(4.0);
        EXPECT_EQ(rig.Coins(), 0);
        EXPECT_FALSE(rig.video->IsInteractable());
        EXPECT_FALSE(rig.screen->HasGivenReward());
        EXPECT_THAT(rig.loadedAt, IsEmpty());

        rig.LoadVideo();  // the next video re-enables the button
        EXPECT_TRUE(rig.video->IsInteractable());
        EXPECT_TRUE(rig.next->IsInteractable());
        // The failed attempt used up nothing: Continue still pays its full 100.
        WinRig::Click(*rig.next);
        EXPECT_EQ(rig.Coins(), 100);
    }
}

TEST(WinScreenManagerTest, ContinuePressedWhileTheVideoPlaysIsTheOneReward) {
    WinRig rig;
    rig.LoadVideo();
    WinRig::Click(*rig.video);
    // Continue is pressed before the video reports anything, so it pays 100 and starts the wait.
    // The reward that follows must neither add 300 nor start a second leave.
    WinRig::Click(*rig.next);
    EXPECT_EQ(rig.Coins(), 100);
    rig.sdk->RewardReceived(kVideo);
    rig.sdk->Closed(kVideo);
    rig.StepUntilLoaded(3.0);
    // Two more seconds leave room for a second load, which the count below would reveal.
    rig.test.Step(8);
    EXPECT_EQ(rig.Coins(), 100);
    EXPECT_EQ(rig.loadedAt.size(), 1u);
}

TEST(WinScreenManagerTest, DebugModePaysTheVideoRewardWithoutAVideo) {
    WinRig rig({.debug = true});
    EXPECT_TRUE(rig.video->IsInteractable());  // no video is ready
    // The loaded interstitial shows that leaving after the video reward skips the ad even when one
    // is ready.
    rig.LoadInterstitial();
    const double pressedAt = rig.Now();
    WinRig::Click(*rig.video);
    // The triple reward is paid inside the click, without a video or a step, so the wait runs from
    // the press.
    EXPECT_EQ(rig.Coins(), 300);
    EXPECT_EQ(rig.sdk->CountOf(Kind::ShowRewardedVideo), 0);
    rig.StepUntilLoaded(3.0);
    EXPECT_THAT(rig.loadedAt, ElementsAre(pressedAt + 1.5));
    EXPECT_EQ(rig.sdk->CountOf(Kind::ShowInterstitial), 0);
}

// ---- the video button ----

TEST(WinScreenManagerTest, TheVideoButtonFollowsTheReadyFlagUntilARewardIsPaid) {
    WinRig rig;
    EXPECT_FALSE(rig.video->IsInteractable());  // no video at the start
    rig.LoadVideo();
    EXPECT_TRUE(rig.video->IsInteractable());

    // Continue pays 100 and locks the screen. What follows takes two frames, 0.5 s of the 1.5 s
    // wait, so the panel is still there when the flag changes.
    WinRig::Click(*rig.next);
    // A later ready-state change (another control shows the video, a new one loads) leaves it off.
    rig.Ads().ShowRewardedVideo();
    // This video was shown past the screen, so its reward does not reach the wallet and the coins
    // stay at 100.
    rig.sdk->RewardReceived(kVideo);
    rig.sdk->Closed(kVideo);
    rig.test.Step(2);
    rig.LoadVideo();
    // The flag is checked first to show that a video really is ready; the button stays off because
    // a reward was paid.
    EXPECT_TRUE(rig.Ads().IsRewardedVideoReady());
    EXPECT_FALSE(rig.video->IsInteractable());
    EXPECT_EQ(rig.Coins(), 100);
}

TEST(WinScreenManagerTest, WithoutAdOrchestrationTheVideoButtonIsEnabledAndDoesNothing) {
    WinRig rig({.ads = false});
    EXPECT_TRUE(rig.video->IsInteractable());
    WinRig::Click(*rig.video);
    // Twice the leaving wait passes, which shows that the click neither paid nor started a leave.
    // Continue must remain usable as the way out.
    rig.test.StepSeconds(3.0);
    EXPECT_EQ(rig.Coins(), 0);
    EXPECT_THAT(rig.loadedAt, IsEmpty());
    EXPECT_TRUE(rig.next->IsInteractable());
    EXPECT_THAT(rig.test.Errors(), IsEmpty());
}

TEST(WinScreenManagerTest, ALeftScreenNoLongerHearsTheReadyFlag) {
    WinRig rig;
    // Building the level again replaces the rig's screen and button pointers, so the checks below
    // look at the new panel, while the old one has been destroyed with its scene.
    rig.World().LoadSceneNow("Level");  // the level restarts: a fresh panel
    rig.test.Step();
    EXPECT_FALSE(rig.video->IsInteractable());
    rig.LoadVideo();  // reaches only the live screen
    EXPECT_TRUE(rig.video->IsInteractable());
    // A destroyed screen still listening for the flag would be called by the load above; the empty
    // error list, together with the enabled button, shows that only the new one reacted.
    EXPECT_THAT(rig.test.Errors(), IsEmpty());
}

}  // namespace
