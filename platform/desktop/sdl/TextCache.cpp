/*
 * Texts are rendered with SDL_ttf in white and found again by text, pixel size, wrap width and
 * alignment. A rendering that fails is kept too, as an entry without a texture, so it is neither
 * tried nor logged again while it is still asked for. Get stamps an entry with the current frame
 * number and EndFrame advances that number before dropping stale entries, so EndFrame belongs once
 * at the end of a frame.
 */
#include "platform/desktop/sdl/TextCache.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "platform/desktop/sdl/FontLibrary.h"

namespace Desktop {
namespace {

int WrappedAlign(LineAlignment alignment) {
    switch (alignment) {
        case LineAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case LineAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case LineAlignment::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(&fonts) {}

TextCache::~TextCache() = default;

const RenderedText* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                   LineAlignment alignment) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    Key key{text, pixelSize, wrapWidth, alignment};
    if (auto found = entries_.find(key); found != entries_.end()) {
        found->second.lastFrame = frame_;
        // The pointer leads into a map node, which stays in place when other texts are added; it
        // holds until EndFrame drops the entry.
        return found->second.text.texture != nullptr ? &found->second.text : nullptr;
    }
    Entry entry;
    entry.lastFrame = frame_;
    if (TTF_Font* font = fonts_->FontFor(text, pixelSize)) {
        // The alignment is a setting of the font, not of the render call, so it is set before each
        // rendering.
        TTF_SetFontWrappedAlign(font, WrappedAlign(alignment));
        const SDL_Color white{255, 255, 255, 255};
        // A negative width would become a huge unsigned one, hence the lower bound of 0.
        const SdlSurfacePtr surface{TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)))};
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
                entry.text = {entry.texture.get(), surface->w, surface->h};
                ++renders_;
            }
        }
        if (!entry.texture) {
            Engine::Log::Error(std::string("a text cannot be drawn: ") + TTF_GetError(), text);
        }
    }
    const auto placed = entries_.emplace(std::move(key), std::move(entry)).first;
    return placed->second.text.texture != nullptr ? &placed->second.text : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    // A text last used in frame 10 survives frame 130 (difference 120) and goes at 131.
    std::erase_if(entries_,
                  [this](const auto& item) { return frame_ - item.second.lastFrame > kKeepFrames; });
}

}  // namespace Desktop
