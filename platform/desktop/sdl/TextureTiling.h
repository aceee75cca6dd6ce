#pragma once

#include <vector>

#include "engine/core/math/Vector4.h"

namespace Desktop {

// One piece of a rectangle drawn with scaled and offset texture coordinates: the part of the
// rectangle (fractions, y up) and the texture coordinates at its edges (0..1 from the texture's
// top-left corner), all inside one repeat of the texture.
struct TextureTile {
    float left = 0.0f;
    float right = 1.0f;
    float bottom = 0.0f;
    float top = 1.0f;
    float uLeft = 0.0f;
    float uRight = 1.0f;
    float vBottom = 1.0f;
    float vTop = 0.0f;
};

// Cuts a rectangle whose texture coordinates are scaled and offset ("_Texture_ST": scale x, scale
// y, offset x, offset y; coordinates from the texture's bottom-left, as materials count them) into
// pieces that each stay within one repeat of the texture, so that the texture repeats exactly on
// any renderer, whether it wraps coordinates or clamps them.
class TextureTiling {
public:
    // More repeats than this on a side are drawn as one stretched copy.
    static constexpr int kMaximumRepeats = 64;

    static std::vector<TextureTile> Tiles(Engine::Vector4 scaleOffset);
};

}  // namespace Desktop
