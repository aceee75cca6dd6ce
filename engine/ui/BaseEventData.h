#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"

namespace Engine {

// What every UI event handler receives: the object selected when the event was sent.
struct BaseEventData {
    Handle<SceneObject> selectedObject;
};

}  // namespace Engine
