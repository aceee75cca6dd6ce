#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

class MiniGameManager;

namespace Autoplay {

class Finger;

// Plays a spawner level: holds the control that fires the spawner and lets go once every zone of
// the fill answer is occupied (or the shots have run out). A spawner of one shot, a contagion's
// carrier, is fired with a tap. The level's own timer and cannon manager decide the rest.
class CannonSolver {
public:
    // Seconds the control is held at most.
    static constexpr double kHoldTime = 20.0;

    static bool Handles(Engine::World& world);
    static Engine::Task Solve(Finger& finger, Engine::Handle<MiniGameManager> manager);
};

}  // namespace Autoplay
