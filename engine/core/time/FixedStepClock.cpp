/*
 * Adds the fixed step to steady time on each AdvanceFrame; WallNow offsets the system time sampled
 * at construction by that same total.
 */
#include "engine/core/time/FixedStepClock.h"

namespace Engine {

FixedStepClock::FixedStepClock(double step) : step_(step), start_(std::chrono::system_clock::now()) {}

double FixedStepClock::AdvanceFrame() {
    steady_ += step_;
    return step_;
}

std::chrono::system_clock::time_point FixedStepClock::WallNow() const {
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(steady_));
}

}  // namespace Engine
