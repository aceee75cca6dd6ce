#pragma once

#include "engine/core/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen (the mouse is touch 0 on desktop). Screen positions are in pixels
// from the bottom-left corner, y up.
struct Touch {
    int id = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
