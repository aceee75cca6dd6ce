/*
 * Turns text into signed-distance shapes, one per visible letter, using stb_truetype. Load reads
 * and checks the font; after that Width and Glyphs walk the text with the same advances and
 * kerning, so a line measured by one fits the layout of the other. Each glyph's closure shares
 * ownership of its own distance bitmap and so does not need the font once made.
 */
#include "TextShape.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace ArtKit {

// `info` points into `bytes`, so the two live together and `bytes` must not change after loading.
struct TextShape::Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

namespace {

struct DistanceBitmap {
    int width = 0;
    int height = 0;
    Vec origin;  // where the bitmap's top-left pixel lies on the canvas
    float scale = 1;
    float padding = 1;
    std::vector<unsigned char> values;

    float Sample(Vec p) const {
        // Pixel values belong to pixel centres, half a pixel in from the corner.
        const float x = p.x - origin.x - 0.5f;
        const float y = p.y - origin.y - 0.5f;
        const float outsideX = std::max({-x, x - (width - 1), 0.0f});
        const float outsideY = std::max({-y, y - (height - 1), 0.0f});
        if (outsideX > 0 || outsideY > 0) {
            // Beyond the bitmap the exact distance is unknown; the padding plus the way to the
            // bitmap keeps it positive and growing.
            return padding + std::hypot(outsideX, outsideY);
        }
        const int x0 = std::min(int(x), width - 1);
        const int y0 = std::min(int(y), height - 1);
        // The last row and column have no next neighbour, so they blend with themselves.
        const int x1 = std::min(x0 + 1, width - 1);
        const int y1 = std::min(y0 + 1, height - 1);
        const float fx = x - x0;
        const float fy = y - y0;
        auto at = [this](int cx, int cy) { return float(values[std::size_t(cy) * width + cx]); };
        const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
        const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
        const float value = top + (bottom - top) * fy;
        // Stored values rise towards the inside, with 128 on the outline; the sign is flipped so
        // that inside is negative. With padding 22, 255 becomes -22 and 1 becomes 22.
        return -(value - 128.0f) / scale;
    }
};

}  // namespace

TextShape::TextShape(std::unique_ptr<Font> font) : font(std::move(font)) {}
// Defined here because destroying the unique_ptr needs the complete Font type.
TextShape::~TextShape() = default;

std::unique_ptr<TextShape> TextShape::Load(const std::string& path, std::string& error) {
    auto font = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary);
    font->bytes.assign(std::istreambuf_iterator<char>(in), {});
    // A missing file also ends up as empty bytes. That test must come first, because the calls
    // after it read the data. On failure `error` is set and null returned.
    if (font->bytes.empty() || stbtt_InitFont(&font->info, font->bytes.data(),
                                              stbtt_GetFontOffsetForIndex(font->bytes.data(), 0)) == 0) {
        error = "cannot read the font " + path;
        return nullptr;
    }
    // Only the pointer moves; Font stays at its address, so `info` remains valid.
    return std::unique_ptr<TextShape>(new TextShape(std::move(font)));
}

float TextShape::Width(std::string_view text, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&font->info, pixelHeight);
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0;
        int bearing = 0;
        // Each char is taken as one code point, so the text should be plain ASCII.
        stbtt_GetCodepointHMetrics(&font->info, text[i], &advance, &bearing);
        width += advance * scale;
        if (i + 1 < text.size()) {
            width += stbtt_GetCodepointKernAdvance(&font->info, text[i], text[i + 1]) * scale;
        }
    }
    return width;
}

std::vector<Glyph> TextShape::Glyphs(std::string_view text, float pixelHeight, Vec origin,
                                     float padding) const {
    const float scale = stbtt_ScaleForPixelHeight(&font->info, pixelHeight);
    // Spreads `padding` pixels over the 127 steps on either side of 128.
    const float distanceScale = 127.0f / padding;
    std::vector<Glyph> glyphs;
    float penX = origin.x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&font->info, text[i], &advance, &bearing);
        int width = 0;
        int height = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* values = stbtt_GetCodepointSDF(&font->info, scale, text[i], int(std::ceil(padding)),
                                                      128, distanceScale, &width, &height, &xoff, &yoff);
        // A character without an outline, such as a space, gives null: it adds no glyph but still
        // moves the pen. The result can therefore be shorter than the text.
        if (values != nullptr) {
            auto bitmap = std::make_shared<DistanceBitmap>();
            bitmap->width = width;
            bitmap->height = height;
            // The pen is rounded to whole pixels only for placing the bitmap; `penX` itself keeps
            // its fraction, so rounding errors do not add up along the line. `origin.y` is the
            // baseline.
            bitmap->origin = {std::round(penX) + xoff, origin.y + yoff};
            bitmap->scale = distanceScale;
            bitmap->padding = padding;
            bitmap->values.assign(values, values + std::size_t(width) * height);
            stbtt_FreeSDF(values, nullptr);
            const Vec centre{bitmap->origin.x + width / 2.0f, bitmap->origin.y + height / 2.0f};
            // Copies of the shape share one bitmap, so wrapping a glyph in further shapes stays
            // cheap.
            glyphs.push_back({[bitmap](Vec p) { return bitmap->Sample(p); }, centre});
        }
        penX += advance * scale;
        if (i + 1 < text.size()) {
            penX += stbtt_GetCodepointKernAdvance(&font->info, text[i], text[i + 1]) * scale;
        }
    }
    return glyphs;
}

}  // namespace ArtKit
