#pragma once

#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

class MiniGameManager;

namespace Autoplay {

class Finger;

// Plays the tap and timing levels by what their objects show, as a player would: the cups that
// still hide a ball once the shuffle has ended, one press in each beat window as it opens, a
// press as soon as the object can be caught, quick taps on the beard until it is cut.
class TapSolver {
public:
    // Taps of the beard before the solver gives up on it.
    static constexpr int kBeardTaps = 200;

    static bool Knows(const MiniGameManager& manager);
    static Engine::Task Solve(Finger& finger, Engine::Handle<MiniGameManager> manager);
};

}  // namespace Autoplay
