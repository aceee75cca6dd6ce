#include "engine/render/SpriteRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {
namespace {

const auto& registered = TypeRegistry::Instance()
                             .Register<SpriteRenderer, Component>("SpriteRenderer")
                             .Field("sprite", &SpriteRenderer::sprite)
                             .Field("color", &SpriteRenderer::color)
                             .Field("flipX", &SpriteRenderer::flipX)
                             .Field("flipY", &SpriteRenderer::flipY)
                             .Field("sortingOrder", &SpriteRenderer::sortingOrder)
                             .Field("material", &SpriteRenderer::material);

}  // namespace

// Out of line, so the class's virtual table, and with it this file's registration, comes with
// every program that uses the class.
void SpriteRenderer::SetTint(Color tint) {
    color = tint;
}

}  // namespace Engine
