#pragma once

#include "engine/core/time/Clock.h"

namespace Engine {

// The test clock: each frame lasts what the test set, and the test can let time pass without
// frames (the device asleep) or move the date.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double frameDelta = 1.0 / 60.0);

    double AdvanceFrame() override;
    double SteadySeconds() const override { return steady_; }
    std::chrono::system_clock::time_point WallNow() const override;

    // The length of the following frames.
    void SetFrameDelta(double seconds) { frameDelta_ = seconds; }
    double FrameDelta() const { return frameDelta_; }
    // Time passes with no frame, as while the application sleeps in the background.
    void Sleep(double seconds) { steady_ += seconds; }
    // Moves the date and time only (a user changing the device's clock).
    void SetWallNow(std::chrono::system_clock::time_point now);

private:
    double frameDelta_;
    double steady_ = 0.0;
    std::chrono::system_clock::time_point wallAtStart_;
    double wallOffset_ = 0.0;
};

}  // namespace Engine
