/*
 * Reads the kernel's clock for frame deltas and steady time, falling back to CLOCK_MONOTONIC where
 * CLOCK_BOOTTIME is not defined.
 */
#include "engine/core/time/RealClock.h"

#include <ctime>

namespace Engine {
namespace {

double BootTimeSeconds() {
    timespec now{};
#ifdef CLOCK_BOOTTIME
    clock_gettime(CLOCK_BOOTTIME, &now);
#else
    clock_gettime(CLOCK_MONOTONIC, &now);
#endif
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

RealClock::RealClock() : lastFrame_(BootTimeSeconds()) {}

double RealClock::AdvanceFrame() {
    const double now = BootTimeSeconds();
    const double delta = now - lastFrame_;
    lastFrame_ = now;
    // Keeps a zero or negative difference from reaching callers as a negative frame length.
    return delta > 0.0 ? delta : 0.0;
}

double RealClock::SteadySeconds() const {
    return BootTimeSeconds();
}

std::chrono::system_clock::time_point RealClock::WallNow() const {
    return std::chrono::system_clock::now();
}

}  // namespace Engine
