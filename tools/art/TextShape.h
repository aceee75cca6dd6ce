#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace ArtKit {

// One letter as a shape, with the middle of its box for turning or bouncing it.
struct Glyph {
    Sdf shape;
    Vec centre;
};

// A TrueType font whose letters become distance shapes, so that outlines of any width up to the
// padding come from offsetting them.
class TextShape {
public:
    // Empty `error` on success.
    static std::unique_ptr<TextShape> Load(const std::string& path, std::string& error);
    ~TextShape();

    float Width(std::string_view text, float pixelHeight) const;
    // The letters of `text` (ASCII) on the baseline starting at `origin`.
    std::vector<Glyph> Glyphs(std::string_view text, float pixelHeight, Vec origin, float padding) const;

private:
    struct Font;
    explicit TextShape(std::unique_ptr<Font> font);
    std::unique_ptr<Font> font;
};

}  // namespace ArtKit
