#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers the animation module's component (the animator) and the names scene data and clip files give its
// enumerations.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
