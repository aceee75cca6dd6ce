#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

namespace InGame::FlipTheBottle {
class FlipBottleManager;
}

namespace Autoplay {

class Finger;

// Flips the bottle with one touch at a moment chosen from its spin: each frame it predicts, from
// the bottle's height, speed, gravity and spin, the angle at which the bottle would land after a
// jump begun now, and touches once that angle passes upright. The prediction ignores what it
// cannot know (the contact's exact moment), so each attempt aims a little off upright: attempt 0
// straight at it, then alternately after and before it by growing steps.
class BottleSolver {
public:
    // Degrees between the aims of consecutive attempts.
    static constexpr float kAimStep = 8.0f;

    // The angle (degrees from upright, counter-clockwise) that an attempt aims at.
    static float Aim(std::int32_t attempt);

    static Engine::Task Solve(Finger& finger,
                              Engine::Handle<InGame::FlipTheBottle::FlipBottleManager> manager,
                              std::int32_t attempt);
};

}  // namespace Autoplay
