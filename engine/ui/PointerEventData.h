#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/BaseEventData.h"

namespace Engine {

// A pointer event sent to a selectable: where the pointer is and where its press began, in screen
// pixels (from the bottom-left corner, y up).
struct PointerEventData : BaseEventData {
    int pointerId = 0;
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
    // Clicks in a row on the same control, each within UiSystem::kMultiClickSeconds of the last;
    // unscaled seconds of the last click.
    int clickCount = 0;
    double clickTime = 0.0;
    // The object of the top-most element under the pointer (null when there is none).
    Handle<SceneObject> hitObject;
};

}  // namespace Engine
