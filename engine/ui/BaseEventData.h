#pragma once

#include "engine/core/Handle.h"

namespace Engine {

class SceneObject;

// What every UI event handler receives: the object selected when the event was sent.
struct BaseEventData {
    Handle<SceneObject> selectedObject;
};

}  // namespace Engine
