/*
 * Checks the animator's state machine: triggers, parameter conditions, exit times, speeds, error
 * lines, calls by name and copying. A test describes states and transitions in an
 * AnimatorController, gives it to an animator, sets parameters and steps the world in
 * quarter-second frames. The controller declares the parameters, so it has to be assigned before
 * they are set. Within a frame the playing state advances first and transitions are tried after
 * that; a state entered by a transition stays at time 0 until the next frame.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/tests/AnimationTestDoubles.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Condition = AnimatorCondition;

class AnimatorTest : public AnimationFixture {
protected:
    EventLog& log = cup.AddComponent<EventLog>();
};

TEST_F(AnimatorTest, ATriggerMovesTheStateAndIsConsumedOnlyByTheTransitionItFires) {
    auto lifted = std::make_shared<AnimationClip>(1.0);
    lifted->AddEvent(0.0, "Say", Value{std::string("lifted")});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("uncover").AddTrigger("drop");
    controller->AddState("Idle").AddState("Lift", lifted).AddState("Down");
    controller->AddTransition("Idle", "Lift").When(Condition::Trigger("uncover"));
    controller->AddTransition("Lift", "Down").When(Condition::Trigger("drop"));
    animator.controller = controller;

    animator.SetTrigger("uncover");
    // A trigger that is set and reset before a frame must leave no trace, so Idle holds through
    // the next two frames.
    animator.ResetTrigger("uncover");
    animator.SetTrigger("drop");  // nothing leaves Idle on it: it waits
    test.Step(2);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(animator.IsTriggerSet("drop"));

    animator.SetTrigger("uncover");
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Lift");
    EXPECT_FALSE(animator.IsTriggerSet("uncover"));
    EXPECT_THAT(log.calls, ElementsAre("Say:lifted@3"));  // the new state's time-0 event, in the same frame

    // The drop trigger was already waiting when Lift was entered in frame 3, yet Lift is left only
    // in frame 4: a frame does not chain one transition to the next.
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Down");
    EXPECT_FALSE(animator.IsTriggerSet("drop"));
}

TEST_F(AnimatorTest, AnAnyStateTransitionReentersThePlayingStateOnlyWhenAllowed) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("right");
    controller->AddState("Idle").AddState("Right", std::make_shared<AnimationClip>(1.0));
    AnimatorTransition& toRight =
        controller->AddAnyStateTransition("Right").When(Condition::Trigger("right"));
    animator.controller = controller;
    animator.SetTrigger("right");
    // Frame 1 takes the transition and leaves Right at time 0; frame 2 plays it to 0.25.
    test.Step(2);
    ASSERT_EQ(animator.CurrentStateName(), "Right");
    ASSERT_DOUBLE_EQ(animator.StateTime(), 0.25);

    animator.SetTrigger("right");
    test.Step();
    // Right played on from 0.25 instead of restarting, and the trigger stays set because no
    // transition used it up.
    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.5);
    EXPECT_TRUE(animator.IsTriggerSet("right"));

    // The trigger still waiting from the last frame now fires the same transition, which restarts
    // Right at 0 and consumes it. The controller is not assigned again: the animator sees the
    // change in the one it holds.
    toRight.ToSelf();
    test.Step();
    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.0);
    EXPECT_FALSE(animator.IsTriggerSet("right"));
}

TEST_F(AnimatorTest, ParameterConditionsHoldOnlyForMatchingValues) {
    struct Case {
        const char* name;
        std::vector<AnimatorCondition> conditions;
        std::function<void(Animator&)> miss;
        std::function<void(Animator&)> hit;
    };
    // Greater and Less are strict: their misses set exactly the threshold, such as stage = 1
    // against Greater 1. The float values are exact in binary, so Equal can be tested with 1.0.
    const std::vector<Case> cases = {
        {"bool",
         {Condition::Bool("win", true)},
         [](Animator& a) { a.SetBool("win", false); },
         [](Animator& a) { a.SetBool("win", true); }},
        {"bool false",
         {Condition::Bool("armed", false)},
         [](Animator& a) { a.SetBool("armed", true); },
         [](Animator& a) { a.SetBool("armed", false); }},
        {"int greater",
         {Condition::Greater("stage", 1)},
         [](Animator& a) { a.SetInteger("stage", 1); },
         [](Animator& a) { a.SetInteger("stage", 2); }},
        {"int less",
         {Condition::Less("stage", 0)},
         [](Animator& a) { a.SetInteger("stage", 0); },
         [](Animator& a) { a.SetInteger("stage", -1); }},
        {"int equal",
         {Condition::Equal("stage", 3)},
         [](Animator& a) { a.SetInteger("stage", 2); },
         [](Animator& a) { a.SetInteger("stage", 3); }},
        {"int not equal",
         {Condition::NotEqual("stage", 0)},
         [](Animator& a) { a.SetInteger("stage", 0); },
         [](Animator& a) { a.SetInteger("stage", 5); }},
        {"float greater",
         {Condition::Greater("scratch", 0.5)},
         [](Animator& a) { a.SetFloat("scratch", 0.5f); },
         [](Animator& a) { a.SetFloat("scratch", 0.75f); }},
        {"float less",
         {Condition::Less("scratch", -0.5)},
         [](Animator& a) { a.SetFloat("scratch", -0.5f); },
         [](Animator& a) { a.SetFloat("scratch", -1.0f); }},
        {"float equal",
         {Condition::Equal("scratch", 1.0)},
         [](Animator& a) { a.SetFloat("scratch", 0.5f); },
         [](Animator& a) { a.SetFloat("scratch", 1.0f); }},
        {"all of several",
         {Condition::Bool("win", true), Condition::Greater("stage", 1)},
         [](Animator& a) {
             // The win condition already holds here and only stage fails, so one true condition
             // must not be enough. The hit step changes stage alone and relies on win keeping its
             // value.
             a.SetBool("win", true);
             a.SetInteger("stage", 1);
         },
         [](Animator& a) { a.SetInteger("stage", 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = std::make_shared<AnimatorController>();
        // The armed parameter starts out true because a step runs before miss: with false, the
        // "bool false" case would already have moved to Done.
        controller->AddBool("win").AddBool("armed", true).AddInt("stage").AddFloat("scratch");
        controller->AddState("Idle").AddState("Done");
        AnimatorTransition& transition = controller->AddTransition("Idle", "Done");
        transition.conditions = c.conditions;
        // Each case gets an object of its own, so no parameter or state carries over. Done has no
        // way out, so leaving Idle too early would still show after the second step.
        Animator& subject = world.CreateObject(c.name).AddComponent<Animator>();
        subject.controller = controller;

        test.Step();
        c.miss(subject);
        test.Step();
        EXPECT_EQ(subject.CurrentStateName(), "Idle");
        c.hit(subject);
        test.Step();
        EXPECT_EQ(subject.CurrentStateName(), "Done");
    }
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheSourceClipAndForTheirConditions) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("ready");
    controller->AddState("Intro", std::make_shared<AnimationClip>(1.0))
        .AddState("Idle", std::make_shared<AnimationClip>(1.0, true))
        .AddState("Shown")
        .AddState("End");
    controller->AddTransition("Intro", "Idle").AtExitTime(1.0);
    controller->AddTransition("Idle", "Shown").AtExitTime(0.5).When(Condition::Bool("ready", true));
    controller->AddTransition("Shown", "End").AtExitTime(1.0);
    animator.controller = controller;

    test.Step(3);
    EXPECT_EQ(animator.CurrentStateName(), "Intro");
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 0.75);
    // The fourth frame brings Intro to 1.0, exactly the exit time, which counts as reached.
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    animator.SetBool("ready", true);
    test.Step();  // 0.25 of Idle: the exit time is not reached
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetBool("ready", false);
    test.Step(3);  // past the exit time, the condition fails
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetBool("ready", true);
    // Idle has now played 1.25 of its length. The exit time 0.5 is compared with playback counted
    // across loops, not with the wrapped 0.25, so the transition fires as soon as its condition
    // holds.
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Shown");

    test.Step();  // a state without clip is at its end at once
    EXPECT_EQ(animator.CurrentStateName(), "End");
}

TEST_F(AnimatorTest, StateAndAnimatorSpeedsMultiply) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Fast", std::make_shared<AnimationClip>(2.0), 3.0);
    animator.controller = controller;
    animator.speed = 0.5;

    test.Step(2);

    // 2 frames * 0.25 s * 3.0 * 0.5 = 0.75 s of state time, and 0.75 of a 2.0 s clip is 0.375.
    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.75);
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 0.375);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreErrorLinesNamingThemAndTheObject) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("go").AddState("Idle");
    animator.controller = controller;

    animator.SetTrigger("nope");
    ASSERT_TRUE(test.Logged("'nope' does not exist"));
    EXPECT_EQ(test.Logs().back().context, "Cup");
    // No frame has run yet, but the type of the parameter is already known: parameters can be used
    // as soon as the controller is assigned.
    animator.SetBool("go", true);
    EXPECT_TRUE(test.Logged("'go' is a Trigger, not a Bool"));
    EXPECT_FALSE(animator.GetBool("missing"));
    EXPECT_EQ(animator.GetInteger("missing"), 0);
    EXPECT_FLOAT_EQ(animator.GetFloat("go"), 0.0f);
    animator.Play("Nowhere");
    EXPECT_TRUE(test.Logged("no state 'Nowhere'"));
    // Two failed sets, three failed reads and one failed Play. Reads report too, and give false or
    // 0 so that the caller can go on.
    EXPECT_EQ(test.Errors().size(), 6u);

    // Without a controller an animator has no parameters, so setting one is an error, and stepping
    // it enters no state.
    Animator& bare = world.CreateObject("Bare").AddComponent<Animator>();
    bare.SetFloat("scratch", 1.0f);
    ASSERT_TRUE(test.Logged("'scratch' does not exist"));
    EXPECT_EQ(test.Logs().back().context, "Bare");
    test.Step();
    EXPECT_EQ(bare.CurrentStateName(), "");
}

TEST_F(AnimatorTest, ProblemsOfTheControllerAreLoggedWhenAnAnimatorTakesItAndTheRestStillPlays) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("go");
    controller->AddState("A").AddState("B");
    controller->SetAssetPath("anim/cup.controller");
    // The four faulty transitions are added before the valid one from A to B. This one tests the
    // same trigger, so it has to be skipped without using the trigger up.
    controller->AddTransition("A", "Missing").When(Condition::Trigger("go"));
    controller->AddTransition("A", "B").When(Condition::Bool("go", true));
    controller->AddTransition("A", "B").When(Condition::Trigger("unknown"));
    controller->AddAnyStateTransition("B");
    controller->AddTransition("A", "B").When(Condition::Trigger("go"));
    animator.controller = controller;
    animator.SetTrigger("go");

    test.Step(2);

    EXPECT_TRUE(
        test.Logged("anim/cup.controller: the transition from 'A' to 'Missing' leads to an unknown state"));
    EXPECT_TRUE(test.Logged("tests the parameter 'go' as BoolIs, which its Trigger type does not allow"));
    EXPECT_TRUE(test.Logged("tests the unknown parameter 'unknown'"));
    EXPECT_TRUE(test.Logged("the transition from any state to 'B' has neither an exit time nor a condition"));
    // One line for each faulty transition, and the second frame repeats none of them.
    EXPECT_EQ(test.Errors().size(), 4u);
    EXPECT_EQ(animator.CurrentStateName(), "B");
}

TEST_F(AnimatorTest, ScenesDriveTheAnimatorByNameAndANewControllerStartsOver) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("uncover").AddBool("ready").AddInt("stage", 4);
    controller->AddState("Idle").AddState("Lift");
    animator.controller = controller;

    // These named calls carry a single value, the parameter's name, so setting a bool is split
    // into SetBoolTrue and SetBoolFalse.
    EXPECT_TRUE(cup.CallByName("SetTrigger", Value{std::string("uncover")}));
    EXPECT_TRUE(cup.CallByName("SetBoolTrue", Value{std::string("ready")}));
    EXPECT_TRUE(animator.IsTriggerSet("uncover"));
    EXPECT_TRUE(animator.GetBool("ready"));
    cup.CallByName("SetBoolFalse", Value{std::string("ready")});
    cup.CallByName("ResetTrigger", Value{std::string("uncover")});
    EXPECT_FALSE(animator.GetBool("ready"));
    EXPECT_FALSE(animator.IsTriggerSet("uncover"));
    // Play changes the current state at once; no frame is needed.
    cup.CallByName("Play", Value{std::string("Lift")});
    EXPECT_EQ(animator.CurrentStateName(), "Lift");

    animator.SetInteger("stage", 9);
    // The copy has the same parameters but is another object, which is enough for the animator to
    // start over: stage drops from 9 to its default of 4 even before a step.
    auto other = std::make_shared<AnimatorController>(*controller);
    other->SetDefaultState("Lift");
    animator.controller = other;
    EXPECT_EQ(animator.GetInteger("stage"), 4);
    test.Step();
    EXPECT_EQ(animator.CurrentStateName(), "Lift");
    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.25);
}

TEST_F(AnimatorTest, ACopyOfTheObjectSharesTheControllerAndKeepsItsOwnParameters) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("win");
    controller->AddState("Idle");
    animator.controller = controller;
    animator.speed = 2.0;
    animator.useUnscaledTime = true;
    animator.SetBool("win", true);

    // The copy takes over the public settings, but win is back at its default of false, because
    // parameter values belong to a single animator.
    Animator* copy = world.Instantiate(cup).GetComponent<Animator>();

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->controller, controller);
    EXPECT_DOUBLE_EQ(copy->speed, 2.0);
    EXPECT_TRUE(copy->useUnscaledTime);
    EXPECT_FALSE(copy->GetBool("win"));
}

}  // namespace
}  // namespace Engine::Testing
