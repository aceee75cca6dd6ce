#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers the UI components (the layout element, groups and canvas, then the graphic base class
// before the graphics, and the selectable).
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace Engine
