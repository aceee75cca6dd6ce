#pragma once

#include <cstdint>

namespace Headless {

// How a back end's run ended.
struct RunResult {
    std::int64_t frames = 0;
    // Frames a headless run held back until the wall clock caught up, while the network answered.
    std::int64_t pacedFrames = 0;
    // False when something the run was asked for failed (a screenshot that was not written).
    bool ok = true;
};

}  // namespace Headless
