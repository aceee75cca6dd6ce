/*
 * Checks when coroutine tasks start, wait, resume and end, using a world stepped by hand at 0.1 s
 * a frame. A component starts a task, which runs at once to its first wait; later steps resume it
 * in the frame's task phase. The tasks write a label and the frame number to a shared journal, so
 * each expected list fixes both order and timing. The later tests cover the ways a task is cut
 * short: stopping it, deactivating or destroying its owner, an exception, and unloading its scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/tasks/Waits.h"
#include "engine/core/tests/Recorder.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Notes when a task's frame is destroyed, so tests see that a stopped task is really gone.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// The arguments are copied into the coroutine frame, but the counter they point to must outlive
// the task.
Task CountForever(int* counter, double interval) {
    for (;;) {
        co_await Delay(interval);
        ++*counter;
    }
}

class TaskTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    TaskTest() : test(0.1) {}

    Component& Owner() {
        SceneObject& object = world.CreateObject("Owner");
        return object.AddComponent<Recorder>();
    }
    std::int64_t Frame() const { return world.GetTime().FrameCount(); }

    TestWorld test;
    // Bound from the member above it, so it has to stay declared after it.
    World& world = test.GetWorld();
};

TEST_F(TaskTest, StartingRunsUpToTheFirstWaitAndNextFrameResumesInTheFollowingFrame) {
    Component& owner = Owner();
    // The captures belong to the lambda object and not to the coroutine frame. The lambda is
    // therefore a named local that outlives the steps below; calling a temporary would leave the
    // resumed body with dangling captures.
    auto task = [&]() -> Task {
        journal.push_back("begin@" + std::to_string(Frame()));
        co_await NextFrame();
        journal.push_back("next@" + std::to_string(Frame()));
        co_await NextFrame();
        journal.push_back("end@" + std::to_string(Frame()));
    };
    owner.StartTask(task());
    EXPECT_THAT(journal, ElementsAre("begin@0"));
    test.Step(3);
    EXPECT_THAT(journal, ElementsAre("begin@0", "next@1", "end@2"));
}

TEST_F(TaskTest, WaitStartedDuringTheTaskPhaseDoesNotEndInTheSameFrame) {
    Component& owner = Owner();
    auto task = [&]() -> Task {
        co_await NextFrame();
        journal.push_back("a@" + std::to_string(Frame()));
        // Begun within frame 1's task phase, so even a zero delay ends in frame 2. A loop around
        // such a wait therefore gives up the frame each time round.
        co_await Delay(0);
        journal.push_back("b@" + std::to_string(Frame()));
    };
    owner.StartTask(task());
    test.Step(3);
    EXPECT_THAT(journal, ElementsAre("a@1", "b@2"));
}

// Next-frame waits resume in the order they began; one begun in a frame before its task phase
// (here in OnFrame) waits for the next frame's; a stopped one never resumes.
TEST_F(TaskTest, NextFrameWaitsResumeInTheOrderTheyBeganAndAStoppedOneIsDropped) {
    Recorder& owner = static_cast<Recorder&>(Owner());
    // The name is taken by value, which gives each task its own copy in its coroutine frame for as
    // long as it loops.
    const auto waiter = [&](std::string name) -> Task {
        for (;;) {
            journal.push_back(name + "@" + std::to_string(Frame()));
            co_await NextFrame();
        }
    };
    const auto spawner = [&]() -> Task {
        co_await NextFrame();
        // Starting a task from a running task also runs it at once, so b@1 is written before the
        // spawner reaches its second wait.
        owner.StartTask(waiter("b"));
        co_await NextFrame();
        journal.push_back("spawner ends@" + std::to_string(Frame()));
    };
    TaskHandle first = owner.StartTask(waiter("a"));
    owner.StartTask(spawner());
    owner.onFrame = [&](Recorder&) {
        if (Frame() == 1) {
            // Writes c@1 straight away, ahead of the task phase. Its wait is not due in that
            // phase, so c next resumes in frame 2, after b and the spawner.
            owner.StartTask(waiter("c"));
        } else if (Frame() == 2) {
            // OnFrame comes before the task phase, so a is already gone when frame 2 resumes its
            // waits, and there is no a@2.
            first.Stop();
        }
    };
    journal.clear();
    test.Step();
    EXPECT_THAT(journal, ElementsAre("c@1", "a@1", "b@1"));
    journal.clear();
    test.Step(2);
    EXPECT_THAT(journal, ElementsAre("b@2", "spawner ends@2", "c@2", "b@3", "c@3"));
    // Only b and c are left: a was stopped and the spawner ran to its end.
    EXPECT_EQ(world.Tasks().WaitingCount(), 2u);
}

TEST_F(TaskTest, DelaysCountGameTimeAndRealtimeDelaysIgnoreTheTimeScale) {
    Component& owner = Owner();
    auto scaled = [&]() -> Task {
        co_await Delay(1.0);
        journal.push_back("scaled@" + std::to_string(Frame()));
    };
    auto real = [&]() -> Task {
        co_await DelayRealtime(1.0);
        journal.push_back("real@" + std::to_string(Frame()));
    };
    owner.StartTask(scaled());
    owner.StartTask(real());
    test.Step(5);  // 0.5 s of game time
    world.GetTime().SetTimeScale(0.0);
    // Frames 6 to 25. The realtime delay ends at frame 10 (10 x 0.1 s), while the scaled one stays
    // at 0.5 s.
    test.Step(20);  // time frozen for game time only
    EXPECT_THAT(journal, ElementsAre("real@10"));
    world.GetTime().SetTimeScale(1.0);
    // Frames 26 to 30 add the missing 0.5 s of game time, hence scaled@30.
    test.Step(5);
    EXPECT_THAT(journal, ElementsAre("real@10", "scaled@30"));
}

TEST_F(TaskTest, UntilResumesWhenTheConditionHoldsAndDoesNotWaitWhenItAlreadyHolds) {
    Component& owner = Owner();
    bool open = false;
    auto task = [&]() -> Task {
        // Both conditions are locals of the coroutine, so they live in its frame for as long as it
        // is suspended.
        const auto holds = [] { return true; };
        co_await Until(holds);
        journal.push_back("passed@" + std::to_string(Frame()));
        const auto opened = [&] { return open; };
        co_await Until(opened);
        journal.push_back("opened@" + std::to_string(Frame()));
    };
    owner.StartTask(task());
    test.Step(2);
    // Set after frame 2 has finished, so the condition is first seen to hold in frame 3.
    open = true;
    test.Step();
    EXPECT_THAT(journal, ElementsAre("passed@0", "opened@3"));
}

TEST_F(TaskTest, AwaitingANestedTaskResumesInTheSameCallAsItEnds) {
    Component& owner = Owner();
    auto inner = [&]() -> Task {
        journal.push_back("inner begins");
        co_await NextFrame();
        journal.push_back("inner ends@" + std::to_string(Frame()));
    };
    auto outer = [&]() -> Task {
        // The inner task is awaited directly and not handed to the owner. Its body begins within
        // this await, so its first line is in the journal before StartTask returns.
        co_await inner();
        journal.push_back("outer resumes@" + std::to_string(Frame()));
    };
    owner.StartTask(outer());
    EXPECT_THAT(journal, ElementsAre("inner begins"));
    test.Step();
    EXPECT_THAT(journal, ElementsAre("inner begins", "inner ends@1", "outer resumes@1"));
}

TEST_F(TaskTest, AwaitingAHandleResumesWhenThatTaskEndsOrIsStopped) {
    Component& owner = Owner();
    // 0.5 s at 0.1 s a frame ends in frame 5.
    auto slow = [&]() -> Task { co_await Delay(0.5); };
    auto forever = [&]() -> Task {
        for (;;)
            co_await NextFrame();
    };
    TaskHandle finishing = owner.StartTask(slow());
    TaskHandle stopped = owner.StartTask(forever());
    auto waiter = [&]() -> Task {
        co_await finishing;
        journal.push_back("finished@" + std::to_string(Frame()));
        co_await stopped;
        journal.push_back("stopped@" + std::to_string(Frame()));
    };
    owner.StartTask(waiter());
    test.Step(7);
    // No step follows, so the waiter must be resumed from within Stop itself, with the frame count
    // still at 7.
    stopped.Stop();
    EXPECT_THAT(journal, ElementsAre("finished@5", "stopped@7"));
    EXPECT_FALSE(stopped.IsRunning());
}

TEST_F(TaskTest, DeactivatingTheOwnerStopsItsTasksForGood) {
    Component& owner = Owner();
    bool destroyed = false;
    int resumed = 0;
    auto task = [&]() -> Task {
        // A local of the coroutine, destroyed with its frame. It shows that the suspended task was
        // torn down and not merely left unresumed.
        FrameGuard guard{&destroyed};
        for (;;) {
            co_await NextFrame();
            ++resumed;
        }
    };
    TaskHandle handle = owner.StartTask(task());
    test.Step(2);
    // The flag is checked with no step in between: the frame is destroyed during this call.
    // Activating the object again does not bring the task back, so the count stays at 2.
    owner.Object().SetActive(false);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsRunning());
    owner.Object().SetActive(true);
    test.Step(3);
    EXPECT_EQ(resumed, 2);
}

TEST_F(TaskTest, DestroyingTheOwnerStopsItsTasksAndDisablingDoesNot) {
    Component& owner = Owner();
    int resumed = 0;
    auto task = [&]() -> Task {
        for (;;) {
            co_await NextFrame();
            ++resumed;
        }
    };
    TaskHandle handle = owner.StartTask(task());
    owner.SetEnabled(false);
    test.Step(2);
    EXPECT_EQ(resumed, 2);
    // Destruction waits for the end of the frame, so the task still resumes once in frame 3. That
    // makes 3 resumes and not 2.
    world.Destroy(owner.Object());
    test.Step(3);
    EXPECT_EQ(resumed, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, ATaskThatStopsItselfEndsAtItsNextWait) {
    Component& owner = Owner();
    auto task = [&]() -> Task {
        co_await NextFrame();
        // A coroutine may only be destroyed while suspended, so the running task cannot be removed
        // here. It carries on to its next co_await, where it ends.
        owner.StopAllTasks();
        journal.push_back("still runs until it waits");
        co_await NextFrame();
        journal.push_back("never");
    };
    owner.StartTask(task());
    test.Step(3);
    EXPECT_THAT(journal, ElementsAre("still runs until it waits"));
}

TEST_F(TaskTest, AnExceptionEndsOnlyThatTaskAndIsLogged) {
    Component& owner = Owner();
    auto failing = [&]() -> Task {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    auto healthy = [&]() -> Task {
        co_await NextFrame();
        // The second wait carries this task past the frame in which the other one throws.
        co_await NextFrame();
        journal.push_back("healthy");
    };
    owner.StartTask(failing());
    owner.StartTask(healthy());
    test.Step(3);
    EXPECT_TRUE(test.Logged("boom"));
    EXPECT_THAT(journal, ElementsAre("healthy"));
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefused) {
    Component& owner = Owner();
    owner.Object().SetActive(false);
    bool ran = false;
    auto task = [&]() -> Task {
        // Stays unset because calling the lambda only creates the task; the body would first run
        // inside StartTask, which refuses here.
        ran = true;
        co_return;
    };
    EXPECT_FALSE(owner.StartTask(task()).IsRunning());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(test.Logged("inactive object"));
}

TEST_F(TaskTest, TasksOfAnUnloadedSceneNeverResume) {
    int resumed = 0;
    world.RegisterScene("A", [&](World& w) {
        Component& owner = w.CreateObject("Owner").AddComponent<Recorder>();
        owner.StartTask(CountForever(&resumed, 0.1));
    });
    world.RegisterScene("B", [](World& w) { w.CreateObject("Empty"); });
    world.LoadSceneNow("A");
    test.Step(2);
    world.LoadScene("B");
    test.Step(3);
    EXPECT_EQ(resumed, 3);  // frames 1 and 2, and frame 3 before the load at its end
    EXPECT_EQ(world.Tasks().WaitingCount(), 0u);
}

}  // namespace
}  // namespace Engine::Testing
