#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/render/RenderFwd.h"
#include "platform/desktop/sdl/SdlHandles.h"

namespace Desktop {

// The renderer's copies of the engine's textures: each one uploaded the first time it is drawn,
// kept under its Texture::Id() and freed when the engine's texture is destroyed.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The uploaded copy; nullptr for an empty texture or when uploading fails (logged once).
    SDL_Texture* Get(const Engine::Texture& texture);

    std::size_t Count() const { return textures_.size(); }
    // Uploads made so far.
    std::size_t Uploads() const { return uploads_; }

private:
    // Texture::SetReleaseHook's callback: it carries no context, so it reaches the live caches.
    static void Released(std::uint64_t id);

    SDL_Renderer* renderer_;
    // nullptr for a texture that failed, so it is not tried again every frame.
    std::unordered_map<std::uint64_t, SdlTexturePtr> textures_;
    std::size_t uploads_ = 0;
};

}  // namespace Desktop
