/*
 * Checks the headless back end, the stop signal and the application life cycle by running real
 * worlds frame by frame. The recorder component and the world's quit hook append to one shared
 * list, so a single comparison proves both which hooks fired and in what order. The recorder also
 * counts the frames it sees, to be held against the number the run reports. Error logging is off
 * while the worlds run and is switched on again afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "platform/headless/AppLifecycle.h"
#include "platform/headless/HeadlessBackEnd.h"
#include "platform/headless/StopSignal.h"

namespace Headless {
namespace {

// Writes down the application hooks it hears, in order.
class HookRecorder : public Engine::Component {
public:
    std::vector<std::string>* heard = nullptr;
    int frames = 0;
    // Counting starts at 1, so -1 matches no frame and the recorder then makes no quit request.
    int quitAfter = -1;

protected:
    void OnFrame() override {
        ++frames;
        if (frames == quitAfter) {
            GetWorld().RequestQuit();
        }
    }
    void OnAppPaused(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
    void OnAppQuit() override { heard->push_back("quit"); }
};

class HeadlessBackEndTest : public ::testing::Test {
protected:
    HeadlessBackEndTest() {
        Engine::Log::SetStandardErrorEnabled(false);
        recorder.heard = &heard;
        world.AddQuitHook([this] { heard.push_back("quit hook"); });
    }
    ~HeadlessBackEndTest() override { Engine::Log::SetStandardErrorEnabled(true); }

    // Declared before the world so that it outlives it: the recorder and the quit hook both write
    // here through pointers.
    std::vector<std::string> heard;
    Engine::World world{HeadlessBackEnd::MakeClock()};
    // Initialised from the world above, so the order of these members matters.
    HookRecorder& recorder = world.CreateObject("Recorder").AddComponent<HookRecorder>();
    HeadlessBackEnd backEnd{world};
};

TEST_F(HeadlessBackEndTest, RunsTheFramesAskedOnTheFixedStepThenPausesAndQuits) {
    const RunResult result = backEnd.Run(90);

    EXPECT_EQ(result.frames, 90);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(recorder.frames, 90);
    // 90 frames in 1.5 seconds means a step of 1/60 second.
    EXPECT_NEAR(world.GetTime().GameTime(), 1.5, 1e-9);  // however fast the frames ran
    EXPECT_EQ(Engine::Input::Of(world).ScreenSize(), HeadlessBackEnd::kScreenSize);
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "quit", "quit hook"}));
}

TEST_F(HeadlessBackEndTest, StopsWhenTheGameAsksToQuitOrTheProcessIsTold) {
    recorder.quitAfter = 12;
    // With no frame limit, the request made inside frame 12 ends the run, and that frame still
    // counts.
    EXPECT_EQ(backEnd.Run(std::nullopt).frames, 12);
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "quit", "quit hook"}));
}

TEST(StopSignalTest, ARaisedSignalIsSeenUntilTheNextWatch) {
    {
        // The inner scope destroys this watch before the next one is built.
        const StopSignal stop;
        EXPECT_FALSE(stop.Received());
        StopSignal::Raise();
        EXPECT_TRUE(stop.Received());
    }
    const StopSignal next;
    EXPECT_FALSE(next.Received());
}

TEST(AppLifecycleTest, PausesAndResumesOnceEachAndQuitsPausedOnce) {
    Engine::Log::SetStandardErrorEnabled(false);
    std::vector<std::string> heard;
    {
        Engine::World world{HeadlessBackEnd::MakeClock()};
        auto& recorder = world.CreateObject("Recorder").AddComponent<HookRecorder>();
        recorder.heard = &heard;
        world.RunFrame();  // the hooks reach started components
        AppLifecycle lifecycle(world);
        lifecycle.Resume();  // not paused: nothing to tell
        lifecycle.Pause();
        lifecycle.Pause();
        lifecycle.Resume();
        lifecycle.Pause();
        lifecycle.Quit();  // already paused: straight to quit
        lifecycle.Quit();
        lifecycle.Resume();  // after quitting, nothing more
        EXPECT_TRUE(lifecycle.HasQuit());
    }
    Engine::Log::SetStandardErrorEnabled(true);
    // Eight calls leave four entries: the first resume, the repeated pause, the second quit and
    // the last resume add nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume", "pause", "quit"}));
}

}  // namespace
}  // namespace Headless
