/*
 * Accumulates scaled and unscaled game time from per-frame deltas, and reads steady and wall time
 * straight from the clock.
 */
#include "engine/core/time/Time.h"

#include <algorithm>

#include "engine/core/time/Clock.h"

namespace Engine {

Time::Time(const Clock& clock) : clock_(&clock), steadyAtStart_(clock.SteadySeconds()) {}

void Time::BeginFrame(double clockDelta) {
    ++frameCount_;
    // Time beyond kMaximumDelta is dropped from both totals, though SteadyTime still counts it.
    unscaledDelta_ = std::clamp(clockDelta, 0.0, kMaximumDelta);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    gameTime_ += delta_;
}

double Time::SteadyTime() const {
    return clock_->SteadySeconds() - steadyAtStart_;
}

std::chrono::system_clock::time_point Time::Now() const {
    return clock_->WallNow();
}

std::tm Time::LocalNow() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace Engine
