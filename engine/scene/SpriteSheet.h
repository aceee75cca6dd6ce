#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

// The named sprites of one picture, from the sprite-sheet description next to it
// ("ui.sprites.json" beside "ui.png"). Fields name a sprite of a sheet as "ui.png#play".
class SpriteSheet : public Asset {
public:
    using Sprites = std::map<std::string, std::shared_ptr<Sprite>, std::less<>>;

    SpriteSheet(std::shared_ptr<const Texture> texture, float pixelsPerUnit, Sprites sprites)
        : texture_(std::move(texture)), pixelsPerUnit_(pixelsPerUnit), sprites_(std::move(sprites)) {}

    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const Sprites& All() const { return sprites_; }
    std::shared_ptr<Sprite> Find(std::string_view name) const {
        const auto found = sprites_.find(name);
        return found == sprites_.end() ? nullptr : found->second;
    }

private:
    std::shared_ptr<const Texture> texture_;
    float pixelsPerUnit_;
    Sprites sprites_;
};

}  // namespace Engine
