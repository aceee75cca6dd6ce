/*
 * Picks a font for each piece of text from an ordered chain of font files. The constructor starts
 * SDL_ttf and drops the files that do not open. FontFor then walks the rest, getting each font
 * from Open, which caches by chain index and pixel size, and scoring it with Coverage. If SDL_ttf
 * does not start or no file opens, the chain is empty and FontFor answers nullptr.
 */
#include "platform/desktop/sdl/FontLibrary.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/text/Utf8.h"

namespace Desktop {
namespace {

// Characters every font may lack without it counting: spaces and controls draw as nothing.
bool NeedsGlyph(char32_t c) {
    return c > U' ' && c != 0x7F && c != 0x3000 && c != 0xFEFF && !(c >= 0x80 && c < 0xA0);
}

}  // namespace

FontLibrary::FontLibrary(std::vector<FontFile> chain) : chain_(std::move(chain)) {
    if (TTF_Init() != 0) {
        Engine::Log::Error(std::string("SDL_ttf does not start; text labels are not drawn: ") +
                           TTF_GetError());
        chain_.clear();
        return;
    }
    started_ = true;
    // Keep only the fonts that open.
    std::vector<FontFile> usable;
    for (const FontFile& file : chain_) {
        // Size 16 only serves the trial: this handle ends with the if statement, and Open makes
        // its own at the size asked for.
        if (TtfFontPtr font{TTF_OpenFontIndex(file.path.string().c_str(), 16, file.faceIndex)}) {
            const char* family = TTF_FontFaceFamilyName(font.get());
            Engine::Log::Info(std::string("text font: ") + (family != nullptr ? family : "?") + " (" +
                              file.path.filename().string() + ")");
            usable.push_back(file);
        } else {
            Engine::Log::Error(std::string("a font does not open: ") + TTF_GetError(), file.path.string());
        }
    }
    chain_ = std::move(usable);
    if (chain_.empty()) {
        Engine::Log::Error(
            "no font found (looked in the game's fonts/ folder, $PP_FONT and the system's font folders): "
            "text labels are not drawn; install fonts-noto-cjk");
    }
}

FontLibrary::~FontLibrary() {
    // Fonts have to close while SDL_ttf still runs; left to the member's own destruction they
    // would close after TTF_Quit.
    open_.clear();
    if (started_) {
        TTF_Quit();
    }
}

// The cache owns the font returned, and a later Open may close it to make room. The index must lie
// within the chain.
TTF_Font* FontLibrary::Open(std::size_t index, int pixelSize) {
    const auto key = std::make_pair(index, pixelSize);
    if (auto found = open_.find(key); found != open_.end()) {
        found->second.lastUse = ++uses_;
        return found->second.font.get();
    }
    // Room is made before the new font opens, so the map never holds more than 24 entries.
    if (open_.size() >= kMaximumOpen) {
        const auto oldest = std::min_element(open_.begin(), open_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        open_.erase(oldest);
    }
    const FontFile& file = chain_[index];
    TtfFontPtr font{TTF_OpenFontIndex(file.path.string().c_str(), pixelSize, file.faceIndex)};
    if (!font) {
        Engine::Log::Error(std::string("a font does not open: ") + TTF_GetError(), file.path.string());
        return nullptr;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    TTF_Font* opened = font.get();
    open_.emplace(key, Opened{std::move(font), ++uses_});
    return opened;
}

std::size_t FontLibrary::Coverage(TTF_Font* font, const std::vector<char32_t>& characters) const {
    return static_cast<std::size_t>(std::count_if(characters.begin(), characters.end(), [font](char32_t c) {
        return TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
    }));
}

TTF_Font* FontLibrary::FontFor(std::string_view text, int pixelSize) {
    if (chain_.empty()) {
        return nullptr;
    }
    std::vector<char32_t> characters;
    for (const char32_t c : Engine::Utf8::Decode(text)) {
        if (NeedsGlyph(c)) {
            characters.push_back(c);
        }
    }
    TTF_Font* best = nullptr;
    std::size_t bestCoverage = 0;
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        TTF_Font* font = Open(i, pixelSize);
        if (font == nullptr) {
            continue;
        }
        const std::size_t covered = Coverage(font, characters);
        // Text with nothing to draw, such as a single space, counts as 0 of 0 covered and gets the
        // first font that opens.
        if (covered == characters.size()) {
            return font;
        }
        // The null test lets a font with no coverage serve as a last resort, and the strict
        // comparison keeps the earlier font on a tie: with 5 characters and coverages of 3, 4 and
        // 4, the second font wins.
        if (best == nullptr || covered > bestCoverage) {
            best = font;
            bestCoverage = covered;
        }
    }
    return best;
}

}  // namespace Desktop
