/*
 * Steps a small world frame by frame and checks what an animator does to its object and the
 * objects below it. The first group of tests covers events, read back from a log of method names
 * and frame numbers; the second covers tracks, read back from transforms, tints and active flags.
 * A test builds a clip, hands it to the animator in a controller and then steps. With
 * quarter-second frames, frame n ends at n / 4 s, which is where the expected numbers come from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/tests/AnimationTestDoubles.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnimationPlaybackTest : public AnimationFixture {
protected:
    // The log sits on the animated object itself, where events without a target path are
    // delivered.
    EventLog& log = cup.AddComponent<EventLog>();
};

TEST_F(AnimationPlaybackTest, EventsFireWhenPlaybackCrossesTheirTimeOnEveryLoopAndTimeZeroAtTheStart) {
    auto clip = std::make_shared<AnimationClip>(1.0, true);
    // The events are added out of time order on purpose: the one at 0.0 must still fire first.
    clip->AddEvent(0.5, "Say", Value{std::string("mid")}).AddEvent(0.0, "Hit");
    animator.controller = Playing(clip);

    test.Step(9);  // 2.25 s: frames 1..9 end at 0.25, 0.5, ... 2.25

    // Frame 1 starts the state (time 0) and plays to 0.25; each loop wrap (frames 4 and 8) passes
    // time 0 again and each half (frames 2, 6) passes 0.5.
    EXPECT_THAT(log.calls, ElementsAre("Hit@1", "Say:mid@2", "Hit@4", "Say:mid@6", "Hit@8"));
}

// One frame covers two and a half lengths of this clip, so a single event has to fire several
// times within it.
TEST_F(AnimationPlaybackTest, AFrameLongerThanSeveralLoopsFiresEachCrossingInOrder) {
    auto clip = std::make_shared<AnimationClip>(0.1, true);
    clip->AddEvent(0.02, "Hit");
    animator.controller = Playing(clip);
    test.Step();  // 0 .. 0.25 s crosses 0.02, 0.12 and 0.22

    EXPECT_THAT(log.calls, ElementsAre("Hit@1", "Hit@1", "Hit@1"));
    test.Step();  // .. 0.5 s crosses 0.32 and 0.42
    // Three crossings from the first frame and two from the second; the next, at 0.52 s, belongs
    // to frame 3.
    EXPECT_EQ(log.calls.size(), 5u);
}

TEST_F(AnimationPlaybackTest, AClipThatDoesNotLoopFiresItsEventsOnceIncludingOneAtItsEnd) {
    auto clip = std::make_shared<AnimationClip>(0.5, false);
    clip->AddEvent(0.5, "Say", Value{std::string("end")}).AddEvent(0.25, "Hit");
    animator.controller = Playing(clip);

    test.Step(6);

    EXPECT_THAT(log.calls, ElementsAre("Hit@1", "Say:end@2"));
    // Six frames make 1.5 s, and 1.5 / 0.5 gives 3.0 lengths of the clip.
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 3.0);  // playback time keeps counting past the end
}

// At the game's 1/60 s frames the sum of the frame lengths falls a hair short of 0.25 s after 15
// frames and of 0.5 s after 30: the events still fire in the frame that reaches their time.
TEST_F(AnimationPlaybackTest, AtSixtiethsOfASecondEventsFireInTheFrameThatReachesTheirTime) {
    // Set before the first step, so that all 90 frames have this length.
    test.Clock().SetFrameDelta(1.0 / 60.0);
    auto clip = std::make_shared<AnimationClip>(1.0, true);
    clip->AddEvent(0.25, "Hit").AddEvent(0.5, "Say", Value{std::string("half")});
    animator.controller = Playing(clip);

    test.Step(90);

    // The second pass adds 60 frames to each number: 15 + 60 = 75 and 30 + 60 = 90. A plain
    // comparison with the summed time would be a frame late, at 16 and 31.
    EXPECT_THAT(log.calls, ElementsAre("Hit@15", "Say:half@30", "Hit@75", "Say:half@90"));
}

// Target paths start below the animated object, so "Lid" is the child of the cup and an empty path
// is the cup itself.
TEST_F(AnimationPlaybackTest, AnEventWithATargetCallsTheObjectAtThatPathAndAMissingOneIsAnErrorLine) {
    SceneObject& lid = world.CreateObject("Lid", &cup.GetTransform());
    EventLog& lidLog = lid.AddComponent<EventLog>();
    auto clip = std::make_shared<AnimationClip>(1.0);
    clip->AddEvent(0.0, "Hit", {}, "Lid").AddEvent(0.0, "Hit", {}, "Lid/Gone").AddEvent(0.0, "Hit");
    animator.controller = Playing(clip);

    test.Step();

    EXPECT_THAT(lidLog.calls, ElementsAre("Hit@1"));
    EXPECT_THAT(log.calls, ElementsAre("Hit@1"));  // the event after the missing target still fires
    // An assertion that ends the test on failure, because the next line reads the last log entry
    // and needs one to exist.
    ASSERT_TRUE(test.Logged("'Lid/Gone', which is not below this object"));
    EXPECT_EQ(test.Logs().back().context, "Cup");
}

TEST_F(AnimationPlaybackTest, AnEventWithoutReceiverIsAnErrorLineNamingTheObject) {
    auto clip = std::make_shared<AnimationClip>(1.0);
    clip->AddEvent(0.0, "NobodyHasThis");
    animator.controller = Playing(clip);

    test.Step();

    ASSERT_TRUE(test.Logged("NobodyHasThis"));
    EXPECT_EQ(test.Logs().back().context, "Cup");
}

// The handler switches state while the first clip's events are still being delivered. The
// remaining event of that clip, due at the same time, must be dropped, and the new state begins
// with the next frame, so its event at time 0 is noted at frame 2.
TEST_F(AnimationPlaybackTest, AnEventThatPlaysAnotherStateStopsTheOldClipsEvents) {
    auto first = std::make_shared<AnimationClip>(1.0);
    first->AddEvent(0.0, "Hit").AddEvent(0.0, "Say", Value{std::string("never")});
    auto second = std::make_shared<AnimationClip>(1.0);
    second->AddEvent(0.0, "Say", Value{std::string("second")});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("First", first).AddState("Second", second);
    animator.controller = controller;
    log.onHit = [&] { animator.Play("Second"); };

    test.Step(2);

    EXPECT_THAT(log.calls, ElementsAre("Hit@1", "Say:second@2"));
    EXPECT_EQ(animator.CurrentStateName(), "Second");
}

// The handler destroys the object, and with it the animator and the log, in the middle of event
// delivery. A second event and a track are still pending, so an animator that carried on would
// touch destroyed objects.
TEST_F(AnimationPlaybackTest, AnEventThatDestroysTheAnimatedObjectAtOnceEndsTheFrameSafely) {
    auto clip = std::make_shared<AnimationClip>(1.0);
    clip->AddEvent(0.0, "Hit").AddEvent(0.0, "Hit");
    clip->AddTrack("", AnimatedProperty::Position).Key(0.0, Vector3{1, 2, 0});
    animator.controller = Playing(clip);
    // After the destruction the fixture's references to the object and its components dangle; only
    // this handle may still be asked, and it then compares equal to null.
    Handle<SceneObject> handle(cup);
    log.onHit = [&] { world.DestroyImmediate(cup); };

    test.Step(2);

    EXPECT_EQ(handle, nullptr);
}

// Builds the chain Cup, Lid, Ball, so that tracks can be aimed at the object itself (""), a child
// ("Lid") and a grandchild ("Lid/Ball"). The members initialise in the order declared, so each
// parent must stay above its child.
class AnimationTrackTest : public AnimationFixture {
protected:
    SceneObject& lid = world.CreateObject("Lid", &cup.GetTransform());
    SceneObject& ball = world.CreateObject("Ball", &lid.GetTransform());
    TestTint& lidTint = lid.AddComponent<TestTint>();
    TestTint& ballTint = ball.AddComponent<TestTint>();
};

TEST_F(AnimationTrackTest, TracksDriveTheirTargetsInterpolatingBetweenKeysAndHoldingOutside) {
    auto clip = std::make_shared<AnimationClip>(2.0);
    // The later key is added first: playback must go by key time and not by the order of adding.
    clip->AddTrack("Lid", AnimatedProperty::Position).Key(1.5, Vector3{4, 4, 0}).Key(0.5, Vector3{0, 2, 0});
    clip->AddTrack("Lid", AnimatedProperty::Rotation).Key(0.0, 0.0f).Key(1.0, 90.0f);
    clip->AddTrack("", AnimatedProperty::Scale).Key(0.0, Vector3{1, 1, 1}).Key(1.0, Vector3{3, 1, 1});
    clip->AddTrack("Lid", AnimatedProperty::Color).Key(0.0, Color{1, 0, 0, 1}).Key(1.0, Color{0, 0, 1, 0.5f});
    clip->AddTrack("Lid/Ball", AnimatedProperty::Opacity).Key(0.0, 1.0f).Key(1.0, 0.0f);
    clip->AddTrack("Lid/Ball", AnimatedProperty::Active).Key(0.0, true).Key(0.75, false).Key(1.75, true);
    // A tint with distinct channels, so that an opacity track that overwrote the colour would
    // show.
    ballTint.tint = Color{0.2f, 0.4f, 0.6f, 1.0f};
    animator.controller = Playing(clip);

    test.Step();  // 0.25 s: before the first position key
    EXPECT_EQ(lid.GetTransform().LocalPosition(), (Vector3{0, 2, 0}));
    // A quarter of the way from 0 to 90 degrees. The other values of this step are also a quarter
    // of the way between their keys, such as the alpha, 1 - 0.25 * 0.5 = 0.875.
    EXPECT_FLOAT_EQ(lid.GetTransform().LocalRotation(), 22.5f);
    EXPECT_EQ(cup.GetTransform().LocalScale(), (Vector3{1.5f, 1, 1}));
    EXPECT_EQ(lidTint.tint, (Color{0.75f, 0, 0.25f, 0.875f}));
    EXPECT_EQ(ballTint.tint, (Color{0.2f, 0.4f, 0.6f, 0.75f}));  // opacity keeps the colour
    EXPECT_TRUE(ball.ActiveSelf());

    test.Step(2);  // 0.75 s
    // The keys are at 0.5 and 1.5, so 0.75 s is a quarter of the way: x is 0.25 * 4 = 1 and y is 2
    // + 0.25 * 2 = 2.5.
    EXPECT_EQ(lid.GetTransform().LocalPosition(), (Vector3{1, 2.5f, 0}));
    EXPECT_FALSE(ball.ActiveSelf());  // steps at its key, no interpolation

    test.Step(2);  // 1.25 s: after the last rotation and colour keys
    EXPECT_FLOAT_EQ(lid.GetTransform().LocalRotation(), 90.0f);
    EXPECT_EQ(lidTint.tint, (Color{0, 0, 1, 0.5f}));
    EXPECT_FALSE(ball.ActiveSelf());

    test.Step(4);  // 2.25 s: past the end of the clip, which does not loop
    EXPECT_EQ(lid.GetTransform().LocalPosition(), (Vector3{4, 4, 0}));
    EXPECT_TRUE(ball.ActiveSelf());
}

TEST_F(AnimationTrackTest, ALoopingClipWrapsItsTracks) {
    auto clip = std::make_shared<AnimationClip>(1.0, true);
    clip->AddTrack("Lid", AnimatedProperty::Position).Key(0.0, Vector3{0, 0, 0}).Key(1.0, Vector3{4, 0, 0});
    animator.controller = Playing(clip);

    test.Step(5);  // 1.25 s

    // 1.25 s wraps to 0.25 s in the second pass, a quarter of the way to 4; without the wrap, x
    // would hold at 4.
    EXPECT_EQ(lid.GetTransform().LocalPosition(), (Vector3{1, 0, 0}));
}

TEST_F(AnimationTrackTest, AMissingTargetOrAKeyOfTheWrongKindIsLoggedAndTheRestStillPlays) {
    auto clip = std::make_shared<AnimationClip>(1.0);
    clip->AddTrack("Lid/Nothing", AnimatedProperty::Position).Key(0.0, Vector3{9, 9, 0});
    // The bool does not fit a position. It must be left out, so that the valid key at the same
    // time decides the result.
    clip->AddTrack("Lid", AnimatedProperty::Position).Key(0.0, true).Key(0.0, Vector3{5, 0, 0});
    animator.controller = Playing(clip);

    test.Step(3);

    EXPECT_TRUE(test.Logged("wrong kind for a Position track"));
    EXPECT_TRUE(test.Logged("'Lid/Nothing'"));
    EXPECT_EQ(test.Errors().size(), 2u);  // the missing target is reported once, not every frame
    EXPECT_EQ(lid.GetTransform().LocalPosition(), (Vector3{5, 0, 0}));
}

TEST_F(AnimationTrackTest, ADisabledAnimatorNeitherAdvancesNorAppliesNorFiresEvents) {
    EventLog& log = cup.AddComponent<EventLog>();
    auto clip = std::make_shared<AnimationClip>(1.0);
    clip->AddTrack("Lid", AnimatedProperty::Position).Key(0.0, Vector3{0, 0, 0}).Key(1.0, Vector3{4, 0, 0});
    clip->AddEvent(0.0, "Hit");
    animator.controller = Playing(clip);
    animator.SetEnabled(false);
    // A position the track never produces, so any write by the disabled animator would be noticed.
    lid.GetTransform().SetLocalPosition({7, 7, 0});

    test.Step(3);
    EXPECT_EQ(lid.GetTransform().LocalPosition(), (Vector3{7, 7, 0}));
    EXPECT_THAT(log.calls, IsEmpty());
    EXPECT_EQ(animator.CurrentStateName(), "");

    // Time spent disabled is not caught up: the state starts now, at frame 4, and plays to 0.25 s,
    // which puts x at 1.
    animator.SetEnabled(true);
    test.Step();
    EXPECT_THAT(log.calls, ElementsAre("Hit@4"));
    EXPECT_EQ(lid.GetTransform().LocalPosition(), (Vector3{1, 0, 0}));
}

TEST_F(AnimationTrackTest, UnscaledTimePlaysWhileTheGameIsFrozen) {
    animator.controller = Playing(std::make_shared<AnimationClip>(1.0));
    Animator& unscaled = lid.AddComponent<Animator>();
    // Both animators share one controller, yet each keeps its own state time.
    unscaled.controller = animator.controller;
    unscaled.useUnscaledTime = true;
    // Game time stands still while unscaled time goes on, so two frames give 0 s for one animator
    // and 0.5 s for the other.
    world.GetTime().SetTimeScale(0.0);

    test.Step(2);

    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.0);
    EXPECT_DOUBLE_EQ(unscaled.StateTime(), 0.5);
}

}  // namespace
}  // namespace Engine::Testing
