#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

class MiniGameManager;

namespace Autoplay {

class Finger;

// Plays a level to its win by the rules of its mini-game manager: the right multiple-choice
// objects, one would-you-rather option, the sequence of answers in order, the tap and timing
// mechanics (TapSolver) and the bottle (BottleSolver). Ends when the level is decided, when it
// runs out of moves, or when the manager is gone.
class LevelSolver {
public:
    // Attempts at one answer or object before the solver gives up on it.
    static constexpr int kAttempts = 3;
    // Seconds the solver waits for an answer it played to count.
    static constexpr double kSettleTime = 1.0;

    // The level is won or lost, or its manager is gone.
    static bool Decided(const Engine::Handle<MiniGameManager>& manager);
    // Whether there is a solver for the manager's kind of level.
    static bool Knows(const MiniGameManager& manager);
    // Whether a lost attempt is worth another one after the level reloads: the solver tries its
    // next candidate then (the bottle's jump moment); the others would play the same way again.
    static bool Retries(const MiniGameManager& manager);
    // `attempt` counts the attempts at the level before this one.
    static Engine::Task Solve(Finger& finger, Engine::Handle<MiniGameManager> manager,
                              std::int32_t attempt = 0);
};

}  // namespace Autoplay
