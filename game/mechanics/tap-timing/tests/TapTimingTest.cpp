// The tap-timing mechanics: rhythm windows, a timed catch and the beard's quick taps, each played
// through the engine's touch routing.
//
// Sections:
//   rhythm       presses inside and outside beat windows, the lose switches, windows of a long frame
//   timed tap    presses in time and not, with and without losing
//   cut the beard  quick and held taps, stages and progress, taps after the end, presses over a button

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/mechanics/tap-timing/BeardObject.h"
#include "game/mechanics/tap-timing/CutTheBeardManager.h"
#include "game/mechanics/tap-timing/RythmGameManager.h"
#include "game/mechanics/tap-timing/RythmObject.h"
#include "game/mechanics/tap-timing/TimedTapManager.h"
#include "game/mechanics/tap-timing/TimedTapObject.h"
#include "game/testing/MechanicFixture.h"

namespace {

using InGame::CTB::BeardObject;
using InGame::CTB::CutTheBeardManager;
using InGame::Rythm::RythmGameManager;
using InGame::Rythm::RythmObject;
using InGame::TimedTap::TimedTapManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Engine::Vector3 kTarget{0, 0, 0};

// A press and a release one frame later on the target.
class TapTimingTest : public GameTesting::MechanicTest {
protected:
    void QuickTap() {
        Press(kTarget);
        Release(kTarget);
    }
    void Hold(double seconds) {
        Press(kTarget);
        test.StepSeconds(seconds);
        Release(kTarget);
    }
    // Created inactive and started once its fields are set, as a scene sets them.
    Engine::SceneObject& level = [this]() -> Engine::SceneObject& {
        Engine::SceneObject& made = Box("Target", kTarget);
        made.SetActive(false);
        return made;
    }();
};

// ---- rhythm ----

class RhythmTest : public TapTimingTest {
protected:
    RhythmTest() {
        tappable.tapMaxTime = 0.4f;
        rythm.tappableObject = tappable;
        rythm.rythmAnimator = ParameterAnimator(level, {"progress", "missed", "win", "lose"});
        rythm.numberOfTaps = 2;
        manager.rythmObject = rythm;
        Watch(manager);
    }
    void Start() {
        level.SetActive(true);
        test.Step();
    }
    bool Fired(const char* trigger) const { return rythm.rythmAnimator->IsTriggerSet(trigger); }
    // A window opened, pressed in and closed again.
    void HitWindow() {
        rythm.StartExpecting();
        QuickTap();
        rythm.StopExpecting();
    }

    TappableObject& tappable = level.AddComponent<TappableObject>();
    RythmObject& rythm = level.AddComponent<RythmObject>();
    RythmGameManager& manager = level.AddComponent<RythmGameManager>();
};

TEST_F(RhythmTest, EachWindowCountsOnePressAndTheLastStartsTheCorrectSoundTwiceAndWins) {
    Start();
    EXPECT_EQ(manager.TargetProgress, 2);
    HitWindow();
    EXPECT_THAT(journal, ElementsAre("progress 1.0"));
    EXPECT_TRUE(Fired("progress"));
    EXPECT_EQ(Starts(sounds->correctClips), 1);

    HitWindow();
    EXPECT_THAT(journal, ElementsAre("progress 1.0", "progress 2.0", "completed"));
    EXPECT_EQ(Starts(sounds->correctClips), 3);  // progress, then completion
    EXPECT_TRUE(Fired("win"));
    EXPECT_FALSE(rythm.playing);
    EXPECT_EQ(rythm.tapCount, 2);
}

TEST_F(RhythmTest, TheSecondPressOfOneWindowIsAMiss) {
    Start();
    rythm.StartExpecting();
    QuickTap();
    QuickTap();
    EXPECT_THAT(journal, ElementsAre("progress 1.0", "wrong", "failed"));
    EXPECT_TRUE(Fired("missed"));
    EXPECT_TRUE(Fired("lose"));
    EXPECT_FALSE(rythm.playing);
}

// A miss always fires "missed" and "lose" and is a wrong answer; `canDie` decides the level and
// `canFail` whether the object goes on counting presses.
struct MissCase {
    bool canFail;
    bool canDie;
    std::vector<std::string> afterMiss;
    bool laterPressCounts;
};

class RhythmMissTest : public RhythmTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(RhythmMissTest, AMissFiresItsTriggersAndTheSwitchesDecideWhatFollows) {
    rythm.canFail = GetParam().canFail;
    manager.canDie = GetParam().canDie;
    Start();
    QuickTap();  // no window open
    EXPECT_EQ(journal, GetParam().afterMiss);
    EXPECT_TRUE(Fired("missed"));
    EXPECT_TRUE(Fired("lose"));
    EXPECT_EQ(Starts(sounds->wrongClips), 1);
    EXPECT_EQ(manager.finished, GetParam().canDie);

    journal.clear();
    HitWindow();
    EXPECT_EQ(!journal.empty(), GetParam().laterPressCounts);
    EXPECT_EQ(rythm.tapCount, GetParam().laterPressCounts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, RhythmMissTest,
                         ::testing::Values(MissCase{true, true, {"wrong", "failed"}, false},
                                           MissCase{false, true, {"wrong", "failed"}, true},
                                           MissCase{true, false, {"wrong"}, false},
                                           MissCase{false, false, {"wrong"}, true}));

// A frame as long as the engine lets one be (a third of a second) passes both the opening and the
// closing of a short window: both events fire, in order, and the window ends closed.
TEST_F(RhythmTest, AWindowOpenedAndClosedInsideOneLongFrameEndsClosed) {
    auto clip = std::make_shared<Engine::AnimationClip>(2.0);
    clip->AddEvent(0.40, "StartExpecting").AddEvent(0.60, "StopExpecting");
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("Beat", clip);
    level.AddComponent<Engine::Animator>().controller = controller;
    Start();
    test.Clock().SetFrameDelta(1.0 / 3.0);
    test.Step();  // to about 0.35 s: nothing yet
    EXPECT_FALSE(rythm.expectingTap);
    test.Step();  // to about 0.68 s: opened and closed
    EXPECT_FALSE(rythm.expectingTap);
    test.Clock().SetFrameDelta(1.0 / 60.0);
    QuickTap();
    EXPECT_THAT(journal, ElementsAre("wrong", "failed"));
}

// ---- timed tap ----

class TimedTapTest : public TapTimingTest {
protected:
    TimedTapTest() {
        object.catchAnimator = ParameterAnimator(level, {"success", "fail"});
        manager.tapObject = object;
        Watch(manager);
    }
    void Start() {
        level.SetActive(true);
        test.Step();
    }
    bool Fired(const char* trigger) const { return object.catchAnimator->IsTriggerSet(trigger); }

    TimedTapObject& object = level.AddComponent<TimedTapObject>();
    TimedTapManager& manager = level.AddComponent<TimedTapManager>();
};

TEST_F(TimedTapTest, WithoutLosingEveryPressOutOfTimeIsWrongUntilOneIsInTime) {
    Start();
    QuickTap();
    QuickTap();
    EXPECT_THAT(journal, ElementsAre("wrong", "wrong"));
    EXPECT_TRUE(Fired("fail"));
    EXPECT_FALSE(Fired("success"));
    object.SetCatchReady();
    QuickTap();
    EXPECT_THAT(journal, ElementsAre("wrong", "wrong", "completed"));
    EXPECT_TRUE(Fired("success"));
    EXPECT_EQ(Starts(sounds->correctClips), 1);

    object.SetCatchUnready();
    QuickTap();  // the manager no longer listens
    EXPECT_THAT(journal, ElementsAre("wrong", "wrong", "completed"));
}

TEST_F(TimedTapTest, WithLosingTheFirstPressOutOfTimeLosesAndLaterCatchesChangeNothing) {
    manager.canLose = true;
    Start();
    QuickTap();
    EXPECT_THAT(journal, ElementsAre("wrong", "failed"));
    object.SetCatchReady();
    QuickTap();
    EXPECT_TRUE(Fired("success"));  // the object still reacts
    EXPECT_THAT(journal, ElementsAre("wrong", "failed"));
    EXPECT_EQ(Starts(sounds->correctClips), 0);
}

TEST_F(TimedTapTest, APressOverTheUserInterfaceIsNoAttempt) {
    Overlay();
    Start();
    object.SetCatchReady();
    QuickTap();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(Fired("success"));
}

// ---- cut the beard ----

class CutTheBeardTest : public TapTimingTest {
protected:
    CutTheBeardTest() {
        beard.stagesAnimator = ParameterAnimator(level, {"tap"}, {"stage"}, {"win"});
        beard.targetStage = 2;
        beard.tapsToProgress = 3;
        manager.beard = beard;
        Watch(manager);
        level.SetActive(true);
        test.Step();
    }
    Engine::Animator& Stages() const { return *beard.stagesAnimator; }

    BeardObject& beard = level.AddComponent<BeardObject>();
    CutTheBeardManager& manager = level.AddComponent<CutTheBeardManager>();
};

TEST_F(CutTheBeardTest, SixQuickTapsCutTwoStagesOfThreeInStepsOfOneSixth) {
    EXPECT_EQ(manager.TargetProgress, 6);
    for (int tap = 0; tap < 3; ++tap) {
        QuickTap();
    }
    EXPECT_THAT(journal, ElementsAre("progress 1.0", "progress 2.0", "progress 3.0"));
    EXPECT_EQ(beard.CurrentStage(), 1);
    EXPECT_EQ(Stages().GetInteger("stage"), 1);
    EXPECT_EQ(beard.currentTapCount, 0);
    EXPECT_EQ(Starts(sounds->correctClips), 1);
    EXPECT_TRUE(Stages().IsTriggerSet("tap"));

    for (int tap = 0; tap < 3; ++tap) {
        QuickTap();
    }
    EXPECT_EQ(journal.size(), 7u);
    EXPECT_EQ(journal.back(), "completed");
    EXPECT_EQ(journal[5], "progress 6.0");
    EXPECT_EQ(Stages().GetInteger("stage"), 2);
    EXPECT_TRUE(Stages().GetBool("win"));
    EXPECT_EQ(Starts(sounds->correctClips), 3);  // each stage, then the completion
}

TEST_F(CutTheBeardTest, APressHeldForAFifthOfASecondOrMoreIsNoTap) {
    Hold(0.25);
    EXPECT_THAT(journal, IsEmpty());
    Hold(0.15);
    EXPECT_THAT(journal, ElementsAre("progress 1.0"));
}

TEST_F(CutTheBeardTest, TapsAfterTheLastStageChangeNothing) {
    for (int tap = 0; tap < 6; ++tap) {
        QuickTap();
    }
    ASSERT_TRUE(manager.finished);
    journal.clear();
    Stages().ResetTrigger("tap");
    QuickTap();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(Stages().IsTriggerSet("tap"));
    EXPECT_EQ(beard.CurrentStage(), 2);
    EXPECT_EQ(beard.currentTapCount, 3);
}

// Only the release of a press that began on the beard clear of the user interface counts: a
// quick press on a button over the beard right after a tap is no second tap.
TEST_F(CutTheBeardTest, AReleaseWhosePressBeganOverAButtonIsNoTap) {
    Engine::SceneObject& overlay = Overlay();
    overlay.SetActive(false);
    QuickTap();
    overlay.SetActive(true);
    QuickTap();
    EXPECT_THAT(journal, ElementsAre("progress 1.0"));
}

}  // namespace
