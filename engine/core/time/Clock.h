#pragma once

#include <chrono>

namespace Engine {

// Where the engine's time comes from. Every time the game reads (frame deltas, steady time, the
// local date and time) comes through a clock, so headless runs and tests control all of it.
class Clock {
public:
    virtual ~Clock() = default;

    // Unscaled seconds that passed since the previous call (the first call: since the clock was
    // made). Called once at the start of every frame.
    virtual double AdvanceFrame() = 0;

    // Monotonic seconds that keep counting while the device sleeps. Durations are measured on it.
    virtual double SteadySeconds() const = 0;

    // The wall-clock date and time; it may jump when the user changes the device's clock.
    virtual std::chrono::system_clock::time_point WallNow() const = 0;
};

}  // namespace Engine
