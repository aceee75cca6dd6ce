#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

class MiniGameManager;

namespace Autoplay {

class Finger;

// Plays a runner level: for each area the level waits for, finds a route of single moves on a
// grid of one move's length around solid things and checkpoint traps, presses the direction
// control of its first move, and plans again from where the runner stopped.
class RunnerSolver {
public:
    // Moves the solver makes before it gives up.
    static constexpr int kMoves = 80;
    // Grid cells searched on each side of the runner.
    static constexpr int kReach = 14;

    static bool Handles(Engine::World& world);
    static Engine::Task Solve(Finger& finger, Engine::Handle<MiniGameManager> manager);
};

}  // namespace Autoplay
