/*
 * Adds the render components' type descriptions to the registry, or nothing when BeginModule
 * answers false for the module's name.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    if (!registry.BeginModule("engine/render")) {
        return;
    }
    Camera::RegisterType(registry);
    SpriteRenderer::RegisterType(registry);
    LineRenderer::RegisterType(registry);
}

}  // namespace Engine
