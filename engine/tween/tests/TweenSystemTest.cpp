// Tweens run by the tween phase of each frame: their timing, stopping, time scale and targets,
// the properties they change, and callbacks and tasks that meet them.
//
// Sections:
//   fixture              a tinted component, a hook at a chosen frame, a world with tweens
//   timing               eases, the frame a tween's time counts from, delays
//   stopping             stopped tweens, a stop from its own update, stopping all of one target
//   time and targets     unscaled tweens under a zero time scale; tweens dying with their target
//   properties           positions in world or parent space, tints and opacity
//   callbacks and tasks  a service made inside a callback; tasks awaiting tweens

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/tasks/Waits.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenSystem.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// ---- fixture ----

// A tinted component, as a sprite renderer or a UI image is.
class Swatch : public Component, public Tintable {
public:
    Color color{1.0f, 0.5f, 0.25f, 1.0f};
    Color GetTint() const override { return color; }
    void SetTint(Color c) override { color = c; }
};

// Runs a callable in its OnFrame or OnLateFrame once, at a chosen frame.
class Hook : public Component {
public:
    std::int64_t frame = 0;
    std::function<void()> onFrame;
    std::function<void()> onLateFrame;

protected:
    void OnFrame() override {
        if (onFrame && GetWorld().GetTime().FrameCount() == frame) {
            onFrame();
        }
    }
    void OnLateFrame() override {
        if (onLateFrame && GetWorld().GetTime().FrameCount() == frame) {
            onLateFrame();
        }
    }
};

class TweenSystemTest : public ::testing::Test {
protected:
    TestWorld test{0.1};
    World& world = test.GetWorld();
    TweenSystem& tweens = TweenSystem::Of(world);
    SceneObject& object = world.CreateObject("Target");
    Component& owner = object.AddComponent<Swatch>();
    float value = 0.0f;

    TweenHandle TweenValue(float to, double duration) {
        return tweens.Float(
            owner, [this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
    std::int64_t Frame() const { return world.GetTime().FrameCount(); }
};

// ---- timing ----

TEST_F(TweenSystemTest, FloatTweenFollowsItsEaseFromWhereTheValueIsWhenItStartsAndCompletesOnce) {
    value = 2.0f;
    std::vector<std::string> journal;
    TweenValue(4.0f, 0.5)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { journal.push_back("update " + std::to_string(Frame())); })
        .OnComplete([&] { journal.push_back("complete " + std::to_string(Frame())); });
    test.Step(2);
    EXPECT_FLOAT_EQ(value, 2.8f);  // started between frames: two frames of 0.1 s have passed
    test.Step(3);
    EXPECT_EQ(value, 4.0f);  // exactly the end value
    test.Step(2);
    EXPECT_THAT(journal,
                ElementsAre("update 1", "update 2", "update 3", "update 4", "update 5", "complete 5"));
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenSystemTest, DefaultEaseIsUsedUnlessOneIsSet) {
    TweenValue(1.0f, 1.0);
    test.Step(5);
    EXPECT_FLOAT_EQ(value, ApplyEase(kDefaultEase, 0.5f));
}

TEST_F(TweenSystemTest, TweenTimeCountsFromTheFrameItStartedIn) {
    std::vector<std::string> journal;
    float slow = 5.0f;
    auto& hook = world.CreateObject("Hook").AddComponent<Hook>();
    hook.frame = 2;
    // Started in OnFrame: this frame's tween phase comes after, and completes a 0-s tween; a
    // longer one is only set to its start there.
    hook.onFrame = [&] {
        tweens
            .Float(
                owner, [&] { return slow; }, [&](float v) { slow = v; }, 6.0f, 1.0)
            .SetEase(Ease::Linear);
        TweenValue(1.0f, 0.0).OnComplete([&] {
            journal.push_back("first " + std::to_string(Frame()));
            // Started inside the tween phase: the next phase completes it, not this one.
            TweenValue(2.0f, 0.0).OnComplete(
                [&] { journal.push_back("chained " + std::to_string(Frame())); });
        });
    };
    // Started after the tween phase: the next frame's.
    hook.onLateFrame = [&] {
        TweenValue(3.0f, 0.0).OnComplete([&] { journal.push_back("late " + std::to_string(Frame())); });
    };
    test.Step(2);
    EXPECT_EQ(slow, 5.0f);
    test.Step(2);
    EXPECT_THAT(journal, ElementsAre("first 2", "chained 3", "late 3"));
    EXPECT_EQ(value, 3.0f);
    EXPECT_FLOAT_EQ(slow, 5.2f);
}

TEST_F(TweenSystemTest, DelayHoldsTheStartAndTheStartValueIsReadWhenTheDelayEnds) {
    TweenHandle tween = TweenValue(10.0f, 0.2).SetEase(Ease::Linear).SetDelay(0.3);
    test.Step(2);
    value = 6.0f;  // changed during the delay: the tween starts from here
    test.Step(1);
    EXPECT_EQ(value, 6.0f);
    test.Step(1);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_TRUE(tween.IsRunning());
    test.Step(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsRunning());
}

// ---- stopping ----

TEST_F(TweenSystemTest, StoppedTweenKeepsItsValueAndNeverCompletes) {
    int completions = 0;
    int updates = 0;
    TweenHandle tween = TweenValue(1.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    tween.OnUpdate([&] { ++updates; });
    test.Step(3);
    tween.Stop();
    const float stoppedAt = value;
    EXPECT_FLOAT_EQ(stoppedAt, 0.3f);
    EXPECT_FALSE(tween.IsRunning());
    test.Step(20);
    EXPECT_EQ(value, stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updates, 3);
    tween.Stop();  // stopping again, or a default handle, does nothing
    TweenHandle().Stop();
}

TEST_F(TweenSystemTest, StopFromTheTweensOwnUpdateSkipsItsCompletion) {
    int completions = 0;
    TweenHandle tween = TweenValue(1.0f, 0.1);
    tween.OnUpdate([&] { tween.Stop(); }).OnComplete([&] { ++completions; });
    test.Step(3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(value, 1.0f);  // the value was written before the update callback
}

TEST_F(TweenSystemTest, StopAllStopsEveryTweenOfThatTargetOnly) {
    auto& swatch = object.AddComponent<Swatch>();
    SceneObject& other = world.CreateObject("Other");
    TweenHandle a = TweenValue(1.0f, 1.0);
    TweenHandle b = tweens.Opacity(swatch, 0.0f, 1.0);
    TweenHandle moveObject = tweens.Position(object.GetTransform(), {5, 0, 0}, 1.0);
    TweenHandle moveOther = tweens.Position(other.GetTransform(), {5, 0, 0}, 1.0);
    test.Step();
    tweens.StopAll(owner);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    tweens.StopAll(other.GetTransform());  // a transform's tweens are its object's
    EXPECT_FALSE(moveOther.IsRunning());
    EXPECT_TRUE(moveObject.IsRunning());
    EXPECT_EQ(tweens.RunningCount(), 2u);
}

// ---- time and targets ----

TEST_F(TweenSystemTest, UnscaledTweensRunOnWhileTheTimeScaleIsZero) {
    float scaled = 0.0f;
    bool unscaledDone = false;
    tweens.Float(
        owner, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5);
    TweenValue(1.0f, 0.5).SetUnscaled().OnComplete([&] { unscaledDone = true; });
    world.GetTime().SetTimeScale(0.0);
    test.Step(10);
    EXPECT_TRUE(unscaledDone);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    world.GetTime().SetTimeScale(1.0);
    test.Step(5);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenSystemTest, TweensDieSilentlyWithTheirTarget) {
    auto& swatch = world.CreateObject("Sprite").AddComponent<Swatch>();
    SceneObject& mover = world.CreateObject("Mover");
    int callbacks = 0;
    const auto count = [&] { ++callbacks; };
    TweenHandle fade = tweens.Tint(swatch, Color::Clear(), 1.0).OnComplete(count);
    TweenHandle move =
        tweens.Position(mover.GetTransform(), {1, 1, 0}, 1.0).OnUpdate(count).OnComplete(count);
    test.Step(2);
    callbacks = 0;
    world.Destroy(swatch);
    world.Destroy(mover);
    test.Step(20);            // destroyed at the end of the frame; no tween touches them afterwards
    EXPECT_EQ(callbacks, 1);  // the update of the frame in which the destroy was only requested
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_FALSE(move.IsRunning());
    EXPECT_EQ(tweens.RunningCount(), 0u);
    EXPECT_FALSE(tweens
                     .Float(
                         Handle<Anchored>(), [] { return 0.0f; }, [](float) {}, 1.0f, 1.0)
                     .IsRunning());
    EXPECT_TRUE(test.Logged("target is missing"));
}

// ---- properties ----

TEST_F(TweenSystemTest, PositionTweensMoveInWorldOrParentSpace) {
    SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& world1 = world.CreateObject("World", &parent.GetTransform());
    SceneObject& local1 = world.CreateObject("Local", &parent.GetTransform());
    tweens.Position(world1.GetTransform(), {1, 2, 0}, 0.3);
    tweens.LocalPosition(local1.GetTransform(), {1, 2, 0}, 0.3).SetEase(Ease::InOutCubic);
    test.Step(3);
    EXPECT_EQ(world1.GetTransform().Position(), Vector3(1, 2, 0));
    EXPECT_EQ(world1.GetTransform().LocalPosition(), Vector3(-9, 2, 0));
    EXPECT_EQ(local1.GetTransform().LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(local1.GetTransform().Position(), Vector3(11, 2, 0));
}

TEST_F(TweenSystemTest, TintChangesTheWholeColourAndOpacityOnlyTheAlpha) {
    auto& tinted = world.CreateObject("Tinted").AddComponent<Swatch>();
    auto& faded = world.CreateObject("Faded").AddComponent<Swatch>();
    tweens.Tint(tinted, Color(0, 1, 0, 0.5f), 0.2).SetEase(Ease::Linear);
    tweens.Opacity(faded, 0.0f, 0.2).SetEase(Ease::Linear);
    test.Step();
    EXPECT_FLOAT_EQ(tinted.color.r, 0.5f);
    EXPECT_FLOAT_EQ(tinted.color.a, 0.75f);
    EXPECT_EQ(faded.color, Color(1.0f, 0.5f, 0.25f, 0.5f));
    test.Step();
    EXPECT_EQ(tinted.color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(faded.color, Color(1.0f, 0.5f, 0.25f, 0.0f));
}

// ---- callbacks and tasks ----

// Services made on first use, as audio or analytics are.
template <int N>
class LateService : public System {
public:
    explicit LateService(World& /*world*/) {}
    int phases = 0;
    void AdvanceTweens() override { ++phases; }
};

TEST_F(TweenSystemTest, ACallbackMayCreateAServiceDuringTheTweenPhase) {
    // Two services fill the list to its capacity; a third, added while the first one's hook
    // runs, grows it under the walk.
    auto& before = world.SystemOf<LateService<1>>();
    TweenValue(1.0f, 0.0).OnComplete([&] { world.SystemOf<LateService<2>>(); });
    test.Step(3);
    EXPECT_EQ(before.phases, 3);
    ASSERT_NE(world.GetSystem<LateService<2>>(), nullptr);
    EXPECT_EQ(world.GetSystem<LateService<2>>()->phases, 2);  // from the next frame on
}

// Awaits one tween, then another that is stopped while awaited, then one whose target dies.
class Awaiting : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    TweenHandle first;
    TweenHandle second;
    TweenHandle third;

    Task Run() {
        co_await first;
        Note("after first");
        co_await second;
        Note("after second");
        co_await third;
        Note("after third");
    }

private:
    void Note(const std::string& what) {
        journal->push_back(what + " " + std::to_string(GetWorld().GetTime().FrameCount()));
    }
};

TEST_F(TweenSystemTest, TasksAwaitTweensUntilTheyCompleteOrAreStopped) {
    std::vector<std::string> journal;
    auto& task = world.CreateObject("Task").AddComponent<Awaiting>();
    task.journal = &journal;
    task.first = TweenValue(1.0f, 0.2).OnComplete([&] { journal.push_back("complete"); });
    task.second = TweenValue(2.0f, 5.0);
    SceneObject& doomed = world.CreateObject("Doomed");
    task.third = tweens.LocalPosition(doomed.GetTransform(), {1, 0, 0}, 5.0);
    task.StartTask(task.Run());
    test.Step(2);
    EXPECT_THAT(journal, ElementsAre("complete", "after first 2"));
    test.Step(2);
    task.second.Stop();
    EXPECT_THAT(journal, ElementsAre("complete", "after first 2", "after second 4"));
    world.Destroy(doomed);
    test.Step(2);  // destroyed at the end of frame 5; the next tween phase lets the task go on
    EXPECT_THAT(journal, ElementsAre("complete", "after first 2", "after second 4", "after third 6"));
}

}  // namespace
}  // namespace Engine::Testing
