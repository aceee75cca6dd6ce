#pragma once

#include <chrono>
#include <optional>

namespace Headless {

// Keeps a headless run's game time from running ahead of the wall clock while the game waits on
// the network. The fixed-step clock steps as fast as the CPU allows, so a backend that takes
// 100 ms to answer would otherwise cost seconds of game time, and the frame budgets and delays
// the game counts in game time would pass meanwhile. With no request pending it never waits: the
// run keeps its full speed and repeats exactly for a seed.
class WallPacer {
public:
    using Clock = std::chrono::steady_clock;

    // How long to wait before the next frame. None while no request is pending; once one is, the
    // wait lets the wall time since the waiting began catch up with the game time since then.
    Clock::duration WaitBeforeFrame(bool requestPending, double gameSeconds, Clock::time_point now);

private:
    struct Start {
        Clock::time_point wall;
        double gameSeconds;
    };
    // Where the current waiting on the network began.
    std::optional<Start> start_;
};

}  // namespace Headless
