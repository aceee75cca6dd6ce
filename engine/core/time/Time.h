#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "engine/core/CoreFwd.h"

namespace Engine {

// The engine's view of time for the current frame. Game time is scaled by the time scale;
// unscaled time is the capped real frame time; steady time is the clock's monotonic time since
// the world started (it keeps counting while the application sleeps).
class Time {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr double kMaximumDelta = 1.0 / 3.0;

    // Seconds of game time since the world started, and the current frame's share of it. While
    // the physics phase runs, DeltaTime() is the fixed step.
    double GameTime() const { return gameTime_; }
    double DeltaTime() const { return inPhysicsStep_ ? kFixedStep : delta_; }
    // Real (unscaled) frame time, capped at kMaximumDelta per frame.
    double UnscaledTime() const { return unscaledTime_; }
    double UnscaledDeltaTime() const { return unscaledDelta_; }
    // Seconds on the clock's steady time since the world started.
    double SteadyTime() const;
    double FixedDeltaTime() const { return kFixedStep; }

    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }
    std::int64_t FrameCount() const { return frameCount_; }
    bool InPhysicsStep() const { return inPhysicsStep_; }

    // The date and time now, as a point on the system clock and broken down in local time.
    std::chrono::system_clock::time_point Now() const;
    std::tm LocalNow() const;

private:
    friend class World;
    explicit Time(const Clock& clock);
    // Starts a frame: reads the clock and advances every game clock.
    void BeginFrame(double clockDelta);

    const Clock* clock_;
    double steadyAtStart_;
    double gameTime_ = 0.0;
    double delta_ = 0.0;
    double unscaledTime_ = 0.0;
    double unscaledDelta_ = 0.0;
    double timeScale_ = 1.0;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace Engine
