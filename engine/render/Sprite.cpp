/*
 * Makes a sprite that covers a whole texture and converts a sprite's pixel size to world units.
 */
#include "engine/render/Sprite.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit) {
    // A null texture gives a 0 x 0 rectangle. The size is read here because the pointer is moved
    // away below.
    const Rect rect{0.0f, 0.0f, static_cast<float>(texture ? texture->Width() : 0),
                    static_cast<float>(texture ? texture->Height() : 0)};
    return std::make_shared<Sprite>(std::move(texture), rect, Vector2{0.5f, 0.5f}, pixelsPerUnit);
}

Vector2 Sprite::WorldSize() const {
    // Zero or negative values fall back to 100, which avoids dividing by zero.
    const float ppu = pixelsPerUnit_ > 0.0f ? pixelsPerUnit_ : 100.0f;
    return {rect_.width / ppu, rect_.height / ppu};
}

}  // namespace Engine
