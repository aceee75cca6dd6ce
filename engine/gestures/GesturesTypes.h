#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers the gesture components (touch selection and dragging).
void RegisterGesturesTypes(TypeRegistry& registry);

}  // namespace Engine
