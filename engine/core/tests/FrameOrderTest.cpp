/*
 * Pins the order of the phases within one frame. A system and a component append a line from each
 * of their hooks to one journal, and a task started by the component adds the points where its
 * waits end. The tests then compare the journal of a single step with the expected list, first at
 * normal speed and then with time stopped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/tasks/Waits.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Writes every hook of the frame into one journal, components and services alike.
struct Journal {
    std::vector<std::string> lines;
};

class PhaseSystem : public System {
public:
    explicit PhaseSystem(Journal& journal) : journal_(journal) {}
    void FixedStep(double) override { journal_.lines.push_back("physics"); }
    void ProcessInput() override { journal_.lines.push_back("input"); }
    void AdvanceTweens() override { journal_.lines.push_back("tweens"); }
    void Render() override { journal_.lines.push_back("render"); }

private:
    Journal& journal_;
};

class PhaseComponent : public Component {
public:
    Journal* journal = nullptr;

protected:
    void OnStart() override {
        journal->lines.push_back("start");
        StartTask(Waiter());
    }
    void OnPhysicsStep() override { journal->lines.push_back("step"); }
    void OnFrame() override { journal->lines.push_back("frame"); }
    void OnLateFrame() override { journal->lines.push_back("late"); }
    void OnDestroying() override { journal->lines.push_back("destroying"); }

private:
    // Started in OnStart during frame 1, so NextFrame resumes in frame 2, the frame the test
    // records. Destroy is deferred, which lets the coroutine finish first and puts the destroying
    // line last.
    Task Waiter() {
        co_await NextFrame();
        journal->lines.push_back("task");
        co_await EndOfFrame();
        journal->lines.push_back("end of frame");
        GetWorld().Destroy(Object());
    }
};

TEST(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    // Declared before the world so that it is destroyed after it; the system keeps a reference to
    // it.
    Journal journal;
    TestWorld test(1.0 / 60.0);
    World& world = test.GetWorld();
    world.AddSystem<PhaseSystem>(journal);
    world.CreateObject("Phases").AddComponent<PhaseComponent>().journal = &journal;
    test.Step();
    // Drops the first frame, which also holds the start line.
    journal.lines.clear();
    test.Step();
    EXPECT_THAT(journal.lines, ElementsAre("step", "physics", "input", "frame", "task", "tweens", "late",
                                           "render", "end of frame", "destroying"));
}

TEST(FrameOrderTest, TimeScaleZeroRunsNoPhysicsStepAndTheDeltaIsCapped) {
    Journal journal;
    // One second per step is above the cap, so the unscaled delta comes out as kMaximumDelta.
    TestWorld test(1.0);
    World& world = test.GetWorld();
    world.AddSystem<PhaseSystem>(journal);
    test.Step();
    EXPECT_DOUBLE_EQ(world.GetTime().UnscaledDeltaTime(), Time::kMaximumDelta);
    journal.lines.clear();
    world.GetTime().SetTimeScale(0.0);
    test.Step();
    // No component was added, so these are the system's lines alone. Physics is missing, while
    // input, tweens and rendering go on with a delta of zero.
    EXPECT_THAT(journal.lines, ElementsAre("input", "tweens", "render"));
    EXPECT_DOUBLE_EQ(world.GetTime().DeltaTime(), 0.0);
}

}  // namespace
}  // namespace Engine::Testing
