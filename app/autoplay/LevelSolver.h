#pragma once

#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

class MiniGameManager;

namespace Autoplay {

class Finger;

// Plays a level to its win by the rules of its mini-game manager: the right multiple-choice
// objects, one would-you-rather option, the sequence of answers in order; a level with a sling, a
// spawner or a runner by the solver of that mechanic. Ends when the level is
// decided, when it runs out of moves, or when the manager is gone.
class LevelSolver {
public:
    // Attempts at one answer or object before the solver gives up on it.
    static constexpr int kAttempts = 3;
    // Seconds the solver waits for an answer it played to count.
    static constexpr double kSettleTime = 1.0;

    // Whether there is a solver for the manager's kind of level.
    static bool Knows(const MiniGameManager& manager);
    // `attempt` counts the reloads of the level so far (0 on its first play).
    static Engine::Task Solve(Finger& finger, Engine::Handle<MiniGameManager> manager, int attempt = 0);
};

}  // namespace Autoplay
