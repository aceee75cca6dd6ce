#pragma once

namespace Engine {

class TypeRegistry;

// Registers the UI components (the layout element, groups and canvas, then the graphic base class
// before the graphics, and the selectable).
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace Engine
