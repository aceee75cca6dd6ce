#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "engine/ui/UiGroup.h"
#include "game/level-flow/sequencer/ActionListStep.h"
#include "game/level-flow/sequencer/CanvasGroupStep.h"
#include "game/level-flow/sequencer/DelayStep.h"
#include "game/level-flow/sequencer/Sequencer.h"
#include "game/level-flow/sequencer/ToggleObjectsStep.h"

namespace {

using Quorvel::Sequences::Detail::ActionListStep;
using Quorvel::Sequences::Detail::CanvasGroupStep;
using Quorvel::Sequences::Detail::DelayStep;
using Quorvel::Sequences::Detail::Sequencer;
using Quorvel::Sequences::Detail::SequenceStep;
using Quorvel::Sequences::Detail::ToggleObjectsStep;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the end of its sequence in the journal.
class JournalSequencer : public Sequencer {
public:
    std::vector<std::string>* journal = nullptr;
    void EndSequence() override { journal->push_back("end"); }
};

class SequencerTest : public ::testing::Test {
protected:
    // Frames of a quarter second: waits and restarts land on exact frames.
    SequencerTest() : test(0.25) { sequencer.journal = &journal; }

    // A step that notes its name and the game time when it runs.
    ActionListStep& Mark(const std::string& name) {
        auto& step = world.CreateObject(name).AddComponent<ActionListStep>();
        step.actions.AddListener([this, name] {
            journal.push_back(name + "@" + std::to_string(world.GetTime().GameTime()).substr(0, 4));
        });
        return step;
    }
    DelayStep& Delay(float seconds) {
        auto& step = world.CreateObject("Delay").AddComponent<DelayStep>();
        step.delay = seconds;
        return step;
    }
    void Steps(std::initializer_list<SequenceStep*> steps) {
        sequencer.steps.assign(steps.begin(), steps.end());
    }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    std::vector<std::string> journal;
    JournalSequencer& sequencer = world.CreateObject("Sequencer").AddComponent<JournalSequencer>();
};

TEST_F(SequencerTest, StepsThatEndAtOnceChainWithinOneCallUntilAStepThatEndsLater) {
    sequencer.StartSequence();  // an empty list ends at once
    EXPECT_THAT(journal, ElementsAre("end"));
    journal.clear();

    // A step object may appear more than once; it is listened to only while it runs.
    ActionListStep& a = Mark("a");
    Steps({&a, &a, &Delay(0.5f), &Mark("b")});
    sequencer.playSequenceOnStart = true;
    test.Step();  // the first frame starts it: time 0.25
    EXPECT_THAT(journal, ElementsAre("a@0.25", "a@0.25"));
    EXPECT_EQ(sequencer.stepIndex, 2);
    test.Step(2);
    EXPECT_THAT(journal, ElementsAre("a@0.25", "a@0.25", "b@0.75", "end"));
    EXPECT_FALSE(a.StepEnded.HasSubscribers());
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(SequencerTest, ADelayWhoseObjectIsDeactivatedStopsTheSequenceForGood) {
    DelayStep& delay = Delay(1.0f);
    Steps({&delay, &Mark("after")});
    sequencer.StartSequence();
    test.Step(2);
    delay.Object().SetActive(false);
    test.StepSeconds(2.0);
    delay.Object().SetActive(true);  // the stopped wait is not resumed
    test.StepSeconds(2.0);
    EXPECT_THAT(journal, IsEmpty());

    // Started while its object is inactive, it cannot wait: reported, and the sequence stays.
    delay.Object().SetActive(false);
    sequencer.StartSequence();
    test.StepSeconds(2.0);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(test.Logged("DelayStep cannot wait on an inactive object"));
}

TEST_F(SequencerTest, ARestartedSequenceIsMovedOnOnlyByTheStepItRunsNow) {
    // [1 s, 0.5 s, mark]: restarted at 1.25 s while the second delay runs (its old run would
    // end at 1.5 s), the sequence goes through both delays again and marks at 2.75 s.
    {
        DelayStep& second = Delay(0.5f);
        Steps({&Delay(1.0f), &second, &Mark("late")});
        sequencer.StartSequence();
        test.StepSeconds(1.25);
        EXPECT_EQ(sequencer.stepIndex, 1);
        sequencer.StartSequence();
        EXPECT_FALSE(second.StepEnded.HasSubscribers());  // left behind, not listened to
        test.StepSeconds(2.0);
        EXPECT_THAT(journal, ElementsAre("late@2.75", "end"));
    }
    journal.clear();
    // [1 s, mark], restarted at 3.75 s half-way through the delay: the first run's wait (due at
    // 4.25 s) is dropped, and the mark comes 1 s after the restart, once.
    Steps({&Delay(1.0f), &Mark("again")});
    sequencer.StartSequence();
    test.StepSeconds(0.5);
    sequencer.StartSequence();
    test.StepSeconds(2.0);
    EXPECT_THAT(journal, ElementsAre("again@4.75", "end"));
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(SequencerTest, AFadeStartedAgainEndsOnlyFromTheNewFadeAndOneWithoutAGroupIsSkipped) {
    auto& group = world.CreateObject("Panel").AddComponent<Engine::UiGroup>();
    group.SetOpacity(0.0f);
    auto& fade = world.CreateObject("Fade").AddComponent<CanvasGroupStep>();
    fade.canvasGroup = group;
    fade.targetAlpha = 1.0f;
    fade.duration = 0.5f;
    Steps({&fade, &Mark("faded")});
    sequencer.StartSequence();
    test.Step();
    EXPECT_FLOAT_EQ(group.Opacity(), 0.75f);
    sequencer.StartSequence();  // at 0.25 s: on from 0.75 for another 0.5 s
    test.Step();                // 0.5 s, when the first fade would have completed
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_LT(group.Opacity(), 1.0f);
    test.Step();
    EXPECT_THAT(journal, ElementsAre("faded@0.75", "end"));
    EXPECT_FLOAT_EQ(group.Opacity(), 1.0f);

    journal.clear();
    world.DestroyImmediate(group.Object());
    sequencer.StartSequence();
    EXPECT_THAT(journal, ElementsAre("faded@0.75", "end"));
    EXPECT_TRUE(test.Logged("CanvasGroupStep has no UI group to fade"));
}

TEST_F(SequencerTest, AMissingStepIsReportedAndSkipped) {
    Engine::Handle<SequenceStep> gone = &Mark("gone");
    world.DestroyImmediate(gone->Object());
    sequencer.steps = {gone, &Mark("next")};
    sequencer.StartSequence();
    EXPECT_THAT(journal, ElementsAre("next@0.00", "end"));
    EXPECT_TRUE(test.Logged("Sequencer: step 0 is missing and is skipped"));
}

TEST_F(SequencerTest, ToggleObjectsEnablesThenDisablesThenTogglesByActivityInTheHierarchy) {
    auto object = [this](const std::string& name, bool active, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject& made =
            world.CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        made.SetActive(active);
        return &made;
    };
    Engine::SceneObject* hidden = object("hidden", false);
    Engine::SceneObject* shown = object("shown", true);
    Engine::SceneObject* both = object("both", true);  // enabled, then disabled
    Engine::SceneObject* closedParent = object("closed parent", false);
    Engine::SceneObject* onUnderClosed = object("on under closed", true, closedParent);
    Engine::SceneObject* offUnderClosed = object("off under closed", false, closedParent);
    Engine::SceneObject* visible = object("visible", true);
    Engine::SceneObject* destroyed = object("destroyed", true);

    auto& toggle = world.CreateObject("Toggle").AddComponent<ToggleObjectsStep>();
    toggle.objectsToEnable = {hidden, both};
    toggle.objectsToDisable = {shown, both};
    toggle.objectsToToggle = {onUnderClosed, offUnderClosed, visible, destroyed};
    world.DestroyImmediate(*destroyed);
    Steps({&toggle, &Mark("next")});
    sequencer.StartSequence();

    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_FALSE(both->ActiveSelf());
    // Not active in the hierarchy, so switched on: the first stays on, the second turns on.
    EXPECT_TRUE(onUnderClosed->ActiveSelf());
    EXPECT_TRUE(offUnderClosed->ActiveSelf());
    EXPECT_FALSE(visible->ActiveSelf());
    EXPECT_THAT(journal, ElementsAre("next@0.00", "end"));  // it ends at once
}

}  // namespace
