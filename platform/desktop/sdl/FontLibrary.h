#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desktop/sdl/FontFinder.h"
#include "platform/desktop/sdl/SdlHandles.h"

namespace Desktop {

// The fonts text is drawn with (SDL_ttf), in the order of a FontFinder chain: for each text the
// first font that has all of its characters (else the one that has the most), opened at the
// pixel sizes asked for and kept open.
class FontLibrary {
public:
    // Sizes kept open at once; the least recently used goes first.
    static constexpr std::size_t kMaximumOpen = 24;

    // Logs which fonts it uses, or, once, that there is none and text is not drawn.
    explicit FontLibrary(std::vector<FontFile> chain);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Available() const { return !chain_.empty(); }
    // The font for the text at the size (pixels); nullptr when no font opens.
    TTF_Font* FontFor(std::string_view text, int pixelSize);
    const std::vector<FontFile>& Chain() const { return chain_; }

private:
    TTF_Font* Open(std::size_t index, int pixelSize);
    std::size_t Coverage(TTF_Font* font, const std::vector<char32_t>& characters) const;

    struct Opened {
        TtfFontPtr font;
        std::uint64_t lastUse = 0;
    };

    std::vector<FontFile> chain_;
    bool started_ = false;
    std::map<std::pair<std::size_t, int>, Opened> open_;
    std::uint64_t uses_ = 0;
};

}  // namespace Desktop
