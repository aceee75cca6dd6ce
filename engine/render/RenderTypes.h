#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers the render module's components (the camera and the renderers).
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace Engine
