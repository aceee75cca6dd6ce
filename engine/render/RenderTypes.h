#pragma once

namespace Engine {

class TypeRegistry;

// Registers the render module's components (the camera and the renderers).
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace Engine
