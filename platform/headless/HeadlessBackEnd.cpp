/*
 * Drives the world frame by frame without a window until a frame limit, a quit request or a stop
 * signal ends the loop. Before each frame it applies the script for the current count, then may
 * sleep so that game time does not outrun a pending network request. After the loop it logs a
 * summary and quits through the lifecycle, so a normal end still runs the pause and quit hooks.
 */
#include "platform/headless/HeadlessBackEnd.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/AssetStore.h"
#include "platform/headless/StopSignal.h"

namespace Headless {

std::unique_ptr<Engine::Clock> HeadlessBackEnd::MakeClock() {
    return std::make_unique<Engine::FixedStepClock>();
}

HeadlessBackEnd::HeadlessBackEnd(Engine::World& world) : world_(&world), lifecycle_(world) {
    Engine::Input::Of(world).SetScreenSize(kScreenSize);
    // Nothing is drawn, so pictures keep only their size until something asks for their pixels.
    Engine::AssetStore::Of(world).SetPicturesDecodedOnUse(true);
}

RunResult HeadlessBackEnd::Run(std::optional<std::int64_t> frames) {
    // Lives until Run returns, so a signal that arrives during the quit hooks does not end the
    // process either.
    const StopSignal stop;
    RunResult result;
    while (!frames || result.frames < *frames) {
        if (world_->QuitRequested() || stop.Received()) {
            break;
        }
        // The count is of frames finished, so an entry equal to the frame limit is not reached:
        // the loop ends first.
        FollowScript(result.frames);
        if (Pace()) {
            ++result.pacedFrames;
        }
        world_->RunFrame();
        ++result.frames;
    }
    char seconds[32];
    const auto written = std::to_chars(seconds, seconds + sizeof seconds, world_->GetTime().GameTime(),
                                       std::chars_format::fixed, 2);
    std::string paced;
    if (result.pacedFrames > 0) {
        paced = " (" + std::to_string(result.pacedFrames) + " frames paced to the wall clock)";
    }
    Engine::Log::Notice("headless run: " + std::to_string(result.frames) + " frames, " +
                        std::string(seconds, written.ptr) + " s of game time" + paced);
    lifecycle_.Quit();
    return result;
}

void HeadlessBackEnd::FollowScript(std::int64_t framesRun) {
    // A count listed twice still pauses once, as with {3, 7, 7}.
    if (std::ranges::find(script_.pauseAt, framesRun) != script_.pauseAt.end()) {
        lifecycle_.Pause();
        lifecycle_.Resume();
    }
    // An empty killAt equals no count.
    if (script_.killAt == framesRun) {
        Engine::Log::Info("headless run: killed after " + std::to_string(framesRun) + " frames, as asked");
        std::raise(SIGKILL);
    }
}

bool HeadlessBackEnd::Pace() {
    // Without an HttpClient system nothing counts as pending.
    const Engine::HttpClient* http = world_->GetSystem<Engine::HttpClient>();
    const bool pending = http != nullptr && http->NetworkRequestPending();
    const auto wait =
        pacer_.WaitBeforeFrame(pending, world_->GetTime().SteadyTime(), WallPacer::Clock::now());
    if (wait <= WallPacer::Clock::duration::zero()) {
        return false;
    }
    std::this_thread::sleep_for(wait);
    return true;
}

}  // namespace Headless
