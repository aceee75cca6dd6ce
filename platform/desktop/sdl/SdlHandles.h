/*
 * Ties each SDL handle type to its release function through one deleter with an overload per type,
 * so the owning pointers need no extra state and skip null by themselves.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace Desktop {

// Frees each kind of SDL object the way SDL wants, so unique_ptr can own them.
struct SdlDeleter {
    // Owners must still release in the right order: textures before their renderer, and the
    // renderer before its window, because destroying a renderer also destroys its textures.
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TtfFontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using MixChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter>;
using MixMusicPtr = std::unique_ptr<Mix_Music, SdlDeleter>;

}  // namespace Desktop
