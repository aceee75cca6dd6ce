/*
 * Engine textures are uploaded on first use and kept by id, with a null handle marking an upload
 * that failed. The engine's release hook is a plain function that receives just an id, so the live
 * caches are kept in a list and each of them drops that id.
 */
#include "platform/desktop/sdl/TextureCache.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace Desktop {
namespace {

// The caches alive now (one per renderer; tests may make more).
std::vector<TextureCache*>& LiveCaches() {
    static std::vector<TextureCache*> caches;
    return caches;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    LiveCaches().push_back(this);
    Engine::Texture::SetReleaseHook(&TextureCache::Released);
}

TextureCache::~TextureCache() {
    // The hook stays until the last cache is gone, because the remaining ones still depend on it.
    std::erase(LiveCaches(), this);
    if (LiveCaches().empty()) {
        Engine::Texture::SetReleaseHook(nullptr);
    }
}

void TextureCache::Released(std::uint64_t id) {
    for (TextureCache* cache : LiveCaches()) {
        cache->textures_.erase(id);
    }
}

SDL_Texture* TextureCache::Get(const Engine::Texture& texture) {
    if (const auto found = textures_.find(texture.Id()); found != textures_.end()) {
        return found->second.get();
    }
    // Nothing is stored here, so an empty texture is looked at anew on each call and logs nothing.
    if (texture.Width() <= 0 || texture.Height() <= 0) {
        return nullptr;
    }
    SdlTexturePtr uploaded(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture.Width(), texture.Height()));
    // The pitch is the bytes of one row at 4 bytes per pixel: 540 pixels make 2160.
    if (uploaded &&
        SDL_UpdateTexture(uploaded.get(), nullptr, texture.Pixels().data(), texture.Width() * 4) == 0) {
        SDL_SetTextureBlendMode(uploaded.get(), SDL_BLENDMODE_BLEND);
        ++uploads_;
    } else {
        Engine::Log::Error("a texture of " + std::to_string(texture.Width()) + " x " +
                           std::to_string(texture.Height()) +
                           " pixels cannot be uploaded: " + SDL_GetError());
        uploaded.reset();
    }
    // Taken before the move below, which leaves the handle empty.
    SDL_Texture* result = uploaded.get();
    textures_.emplace(texture.Id(), std::move(uploaded));
    return result;
}

}  // namespace Desktop
