#pragma once

#include <functional>
#include <string>

#include "engine/core/CoreFwd.h"
#include "engine/core/tasks/Task.h"

namespace Autoplay {

class Finger;

// Visits the store as a player would at the start of a level, before any other touch (the first
// touch elsewhere dismisses the store button): when the wallet holds enough for the cheapest
// background not owned yet, it opens the store, watches one video for coins if one is ready, buys
// that background (which wears it), closes the store and prints "bought <item id> <price> coins".
// The store stops game time, so every wait here counts frames, not game time.
class StoreShopper {
public:
    // Frames the store may take to show, and a video to pay.
    static constexpr int kShowFrames = 120;
    static constexpr int kVideoFrames = 1200;

    static Engine::Task Shop(Finger& finger, Engine::World& world,
                             std::function<void(const std::string&)> print);
};

}  // namespace Autoplay
