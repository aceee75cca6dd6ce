#pragma once

#include "engine/core/CoreFwd.h"

// Registers the movement and scene utilities: the runner, drag-to-rotate, the camera easing, the
// checkpoint, the position setters, the start velocity, the screen walls and the empty marker.
void RegisterMovementTypes(Engine::TypeRegistry& registry);
