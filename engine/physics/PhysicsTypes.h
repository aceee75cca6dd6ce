#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers the physics module's material record and components (the body, then the
// collider base class before its shapes).
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
