#pragma once

#include "engine/core/time/Clock.h"

namespace Engine {

// The headless clock: every frame lasts exactly one step, however fast the CPU runs the frames,
// so a 3-second splash takes milliseconds of wall time and still reports 3 seconds. Steady time
// and the date advance with the frames.
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0);
    double AdvanceFrame() override;
    double SteadySeconds() const override { return steady_; }
    std::chrono::system_clock::time_point WallNow() const override;

private:
    double step_;
    double steady_ = 0.0;
    std::chrono::system_clock::time_point start_;
};

}  // namespace Engine
