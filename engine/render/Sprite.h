#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Texture.h"

namespace Engine {

// A picture cut from a texture: a rectangle in pixels (from the texture's bottom-left corner, as
// sprite sheets are laid out), a pivot as a fraction of the rectangle, and how many pixels make
// one world unit.
class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}
    // The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture,
                                               float pixelsPerUnit = 100.0f);

    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    Rect PixelRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The sprite's size in world units.
    Vector2 WorldSize() const;

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace Engine
