/*
 * Describes the sprite renderer's fields to the type registry under fixed names and stores a new
 * tint.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void SpriteRenderer::RegisterType(TypeRegistry& registry) {
    registry.Register<SpriteRenderer, Component>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("material", &SpriteRenderer::material);
}

// Replaces the whole colour, alpha included, in the field GetTint reads.
void SpriteRenderer::SetTint(Color tint) {
    color = tint;
}

}  // namespace Engine
