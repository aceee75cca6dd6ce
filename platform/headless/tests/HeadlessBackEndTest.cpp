#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/ScriptedTransport.h"
#include "platform/headless/AppLifecycle.h"
#include "platform/headless/HeadlessBackEnd.h"
#include "platform/headless/StopSignal.h"
#include "platform/headless/WallPacer.h"

namespace Headless {
namespace {

// Writes down the application hooks it hears, in order.
class HookRecorder : public Engine::Component {
public:
    std::vector<std::string>* heard = nullptr;
    int frames = 0;
    int quitAfter = -1;
    // Each hook also says after how many frames it came.
    bool sayFrames = false;

protected:
    void OnFrame() override {
        ++frames;
        if (frames == quitAfter) {
            GetWorld().RequestQuit();
        }
    }
    void OnAppPaused(bool paused) override { Hear(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Hear("quit"); }

private:
    void Hear(const std::string& hook) {
        heard->push_back(sayFrames ? hook + " after " + std::to_string(frames) : hook);
    }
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

TEST_F(HeadlessBackEndTest, AScriptPausesAndResumesAfterTheFramesItNames) {
    recorder.sayFrames = true;
    backEnd.SetScript({.pauseAt = {3, 7, 7}, .killAt = 20});
    EXPECT_EQ(backEnd.Run(10).frames, 10);  // ended before its kill
    EXPECT_EQ(heard,
              (std::vector<std::string>{"pause after 3", "resume after 3", "pause after 7", "resume after 7",
                                        "pause after 10", "quit after 10", "quit hook"}));
}

TEST_F(HeadlessBackEndTest, AScriptedKillEndsTheProcessWithNoHook) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [this] {
        world.AddQuitHook([] { std::fputs("quit hook\n", stderr); });
        backEnd.SetScript({.killAt = 5});
        backEnd.Run(10);
        std::fputs("ran on\n", stderr);
    };
    EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGKILL),
                ::testing::AllOf(::testing::Not(::testing::HasSubstr("quit hook")),
                                 ::testing::Not(::testing::HasSubstr("ran on"))));
}

TEST_F(HeadlessBackEndTest, RunsAtFullSpeedUnlessARequestToTheNetworkIsPending) {
    auto& network = Engine::HttpClient::Of(world).UseTransport(std::make_unique<Engine::ScriptedTransport>());
    network.AddAnswer("https://api.test/slow", Engine::ScriptedTransport::Answer::Text(200, "{}", 3));
    // A file of the built-in data folder is answered at the next poll, whatever the wall clock.
    Engine::HttpRequest file("file:///no/such/file");
    Engine::HttpClient::Of(world).Send(file);
    EXPECT_EQ(backEnd.Run(30).pacedFrames, 0);
    EXPECT_TRUE(file.IsDone());

    // Sent before the first frame, answered at the fourth poll: the frames after the first may
    // wait for the wall clock (each one that the wall clock has not overtaken), none later.
    Engine::HttpRequest slow("https://api.test/slow");
    Engine::HttpClient::Of(world).Send(slow);
    const std::int64_t paced = backEnd.Run(30).pacedFrames;
    EXPECT_GT(paced, 0);
    EXPECT_LE(paced, 3);
    EXPECT_TRUE(slow.IsDone());
}

TEST(WallPacerTest, HoldsGameTimeToTheWallClockOnlyWhileARequestIsPending) {
    using namespace std::chrono_literals;
    const WallPacer::Clock::time_point t0{};
    WallPacer pacer;
    const struct {
        bool pending;
        double game;
        std::chrono::microseconds wall, wait;
    } frames[] = {
        {false, 5.0, 0us, 0us},            // nothing pending: never waits, however far ahead
        {true, 5.0, 1000us, 0us},          // the waiting begins
        {true, 5.125, 26000us, 100000us},  // 125 ms of game time after 25 ms of wall time
        {true, 5.25, 300000us, 0us},       // the wall clock is ahead: no wait
        {false, 9.0, 301000us, 0us},       // answered: full speed again
        {true, 9.5, 302000us, 0us},        // a new waiting counts from here
        {true, 9.5625, 302000us, 62500us},
    };
    for (const auto& f : frames) {
        EXPECT_EQ(pacer.WaitBeforeFrame(f.pending, f.game, t0 + f.wall),
                  std::chrono::duration_cast<WallPacer::Clock::duration>(f.wait))
            << f.game;
    }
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
