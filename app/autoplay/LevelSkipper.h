#pragma once

#include <memory>

#include "engine/core/CoreFwd.h"
#include "engine/core/tasks/Task.h"

namespace Autoplay {

class Finger;

// Skips the level on screen through its skip button and a rewarded video, as a player would: it
// waits for a video to be ready (the button is disabled until then), presses the button, and
// closes the video once it has played; the game then loads the next level. `pressed` tells
// whether the button was pressed: without a video within the wait, the level is to be played.
class LevelSkipper {
public:
    // Frames a video may take to be ready.
    static constexpr int kReadyFrames = 900;

    static Engine::Task Skip(Finger& finger, Engine::World& world, std::shared_ptr<bool> pressed);
};

}  // namespace Autoplay
