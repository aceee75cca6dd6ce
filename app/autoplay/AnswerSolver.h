#pragma once

#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

class PuzzleAnswer;

namespace Autoplay {

class Finger;

// Plays one puzzle answer right, reading what the answer itself knows: the object to tap, the
// spot a draggable belongs on, what a collision area waits for, what to scratch, which zones to
// fill. One attempt per call; the caller checks whether the answer counted and tries again.
class AnswerSolver {
public:
    // Seconds a scratch keeps rubbing before it gives up.
    static constexpr double kScratchTime = 5.0;
    // Horizontal swing of a scratch, in screen pixels either side of the press.
    static constexpr float kScratchSwing = 24.0f;

    static Engine::Task Solve(Finger& finger, Engine::Handle<PuzzleAnswer> answer);
};

}  // namespace Autoplay
