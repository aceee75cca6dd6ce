/*
 * Works out how long a frame must be held back while a network request is pending.
 */
#include "platform/headless/WallPacer.h"

namespace Headless {

WallPacer::Clock::duration WallPacer::WaitBeforeFrame(bool requestPending, double gameSeconds,
                                                      Clock::time_point now) {
    if (!requestPending) {
        start_.reset();
        return Clock::duration::zero();
    }
    if (!start_) {
        start_ = Start{now, gameSeconds};
        return Clock::duration::zero();
    }
    // With game time going from 5.0 to 5.125 s and 25 ms of wall time since the start, this is 125
    // - 25 = 100 ms.
    const auto ahead = std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(gameSeconds - start_->gameSeconds)) -
                       (now - start_->wall);
    return ahead > Clock::duration::zero() ? ahead : Clock::duration::zero();
}

}  // namespace Headless
