#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/render/RenderFwd.h"
#include "engine/render/Tintable.h"

namespace Engine {

// Draws a sprite at its object's transform, tinted by `color`. Draw order: `sortingOrder` first
// (higher on top), then depth (nearer on top). Flips mirror it about its pivot. Nothing is drawn
// while it has no sprite, is disabled or its object is inactive.
class SpriteRenderer : public Component, public Tintable {
public:
    static void RegisterType(TypeRegistry& registry);

    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    // Optional; a renderer that changes its material's properties takes its own copy first
    // (Material::Instance()).
    std::shared_ptr<Material> material;

    Color GetTint() const override { return color; }
    void SetTint(Color tint) override;
};

}  // namespace Engine
