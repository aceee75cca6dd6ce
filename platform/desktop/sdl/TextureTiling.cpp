/*
 * The two sides are cut separately, at the whole numbers of the texture coordinate, and each span
 * upwards is then paired with each span across. A scale of 2 by 3 without offset gives 2 x 3 = 6
 * tiles. Scales or offsets that are not finite, and too many repeats, fall back to one span from 0
 * to 1.
 */
#include "platform/desktop/sdl/TextureTiling.h"

#include <cmath>

namespace Desktop {
namespace {

// A stretch of the rectangle along one side and the texture coordinates at its two ends.
struct Span {
    float from = 0.0f;
    float to = 1.0f;
    float valueFrom = 0.0f;
    float valueTo = 1.0f;
};

float Wrapped(double value) {
    return static_cast<float>(value - std::floor(value));
}

// The coordinate runs from `offset` at fraction 0 to `offset + scale` at fraction 1.
std::vector<Span> Spans(double scale, double offset) {
    if (!std::isfinite(scale) || !std::isfinite(offset)) {
        return {Span{}};
    }
    // The whole side shows one coordinate, and the divisions by scale below would blow up.
    if (std::abs(scale) < 1e-9) {
        const float value = Wrapped(offset);
        return {Span{0.0f, 1.0f, value, value}};
    }
    const double low = std::min(offset, offset + scale);
    const double high = std::max(offset, offset + scale);
    const double firstRepeat = std::floor(low);
    // An end on a whole number does not open another repeat: 0.5 to 2 covers repeats 0 and 1.
    const double lastRepeat = std::ceil(high) - 1.0;
    if (lastRepeat - firstRepeat + 1.0 > TextureTiling::kMaximumRepeats) {
        return {Span{}};
    }
    std::vector<Span> spans;
    for (double repeat = firstRepeat; repeat <= lastRepeat; repeat += 1.0) {
        const double a = std::max(low, repeat);
        const double b = std::min(high, repeat + 1.0);
        if (b - a < 1e-9) {
            continue;
        }
        // With scale 2 and offset 0.5, repeat 0 covers fractions 0 to 0.25 with values 0.5 to 1,
        // and repeat 1 covers 0.25 to 0.75 with values 0 to 1.
        double fa = (a - offset) / scale;
        double fb = (b - offset) / scale;
        double va = a - repeat;
        double vb = b - repeat;
        // A negative scale mirrors: the fractions are put back in rising order and the values then
        // fall, from 1 to 0 for scale -1 and offset 1.
        if (fa > fb) {
            std::swap(fa, fb);
            std::swap(va, vb);
        }
        spans.push_back(
            {static_cast<float>(fa), static_cast<float>(fb), static_cast<float>(va), static_cast<float>(vb)});
    }
    return spans;
}

}  // namespace

std::vector<TextureTile> TextureTiling::Tiles(Engine::Vector4 scaleOffset) {
    const std::vector<Span> across = Spans(scaleOffset.x, scaleOffset.z);
    const std::vector<Span> up = Spans(scaleOffset.y, scaleOffset.w);
    std::vector<TextureTile> tiles;
    tiles.reserve(across.size() * up.size());
    for (const Span& row : up) {
        for (const Span& column : across) {
            // Texture rows run from the top; material coordinates from the bottom.
            tiles.push_back({column.from, column.to, row.from, row.to, column.valueFrom, column.valueTo,
                             1.0f - row.valueFrom, 1.0f - row.valueTo});
        }
    }
    return tiles;
}

}  // namespace Desktop
