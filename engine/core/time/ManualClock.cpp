#include "engine/core/time/ManualClock.h"

namespace Engine {
namespace {

// A fixed date, so tests that read the date do not depend on the day they run.
constexpr auto kTestEpoch = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};

}  // namespace

ManualClock::ManualClock(double frameDelta) : frameDelta_(frameDelta), wallAtStart_(kTestEpoch) {}

double ManualClock::AdvanceFrame() {
    steady_ += frameDelta_;
    return frameDelta_;
}

std::chrono::system_clock::time_point ManualClock::WallNow() const {
    return wallAtStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::duration<double>(steady_ + wallOffset_));
}

void ManualClock::SetWallNow(std::chrono::system_clock::time_point now) {
    wallOffset_ = std::chrono::duration<double>(now - wallAtStart_).count() - steady_;
}

}  // namespace Engine
