#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/desktop/sdl/SdlHandles.h"

namespace Desktop {

class FontLibrary;

// How the lines of a text stand against each other.
enum class LineAlignment { Left, Center, Right };

// A text drawn white into a texture; the drawer colours it.
struct RenderedText {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Rendered texts, kept while they are drawn: a label that shows the same text frame after frame is
// rendered once. Texts not drawn for a while are let go.
class TextCache {
public:
    // Frames a text may go undrawn before it is let go.
    static constexpr std::uint64_t kKeepFrames = 120;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text at the pixel size, wrapped at wrapWidth pixels (0: only at line breaks), its lines
    // aligned; nullptr for empty text, when there is no font or rendering fails.
    const RenderedText* Get(const std::string& text, int pixelSize, int wrapWidth, LineAlignment alignment);
    // Ends a frame: lets go of texts not drawn in the last kKeepFrames frames.
    void EndFrame();

    std::size_t Count() const { return entries_.size(); }
    std::size_t Renders() const { return renders_; }

private:
    using Key = std::tuple<std::string, int, int, LineAlignment>;
    struct Entry {
        SdlTexturePtr texture;
        RenderedText text;
        std::uint64_t lastFrame = 0;
    };

    SDL_Renderer* renderer_;
    FontLibrary* fonts_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::size_t renders_ = 0;
};

}  // namespace Desktop
