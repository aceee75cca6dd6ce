#pragma once

#include "engine/core/time/Clock.h"

namespace Engine {

// The device's own clocks: frame deltas and steady time from the boot-time clock (which keeps
// counting during sleep), the date and time from the system clock.
class RealClock final : public Clock {
public:
    RealClock();
    double AdvanceFrame() override;
    double SteadySeconds() const override;
    std::chrono::system_clock::time_point WallNow() const override;

private:
    double lastFrame_;
};

}  // namespace Engine
