#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

class MiniGameManager;

namespace Autoplay {

class Finger;

// Plays a sling level: pulls the pouch through candidate pulls (a grid of directions and lengths),
// tried nearest-first by where the level's own preview says the throw passes the answer's area,
// and lets go. A basketball level catches the ball again, so the next candidate follows once the
// ball is back in the launcher; a sling level has one throw, and a retry after its reload takes
// the candidate of that attempt.
class SlingSolver {
public:
    // Directions and lengths of the grid of pulls.
    static constexpr int kDirections = 90;
    static constexpr int kLengths = 10;
    // Seconds a thrown ball may take to come back before the solver gives up.
    static constexpr double kReturnTime = 8.0;
    // Shots a level with a net gets.
    static constexpr int kShots = 20;

    static bool Handles(Engine::World& world);
    static Engine::Task Solve(Finger& finger, Engine::Handle<MiniGameManager> manager, int attempt);
};

}  // namespace Autoplay
