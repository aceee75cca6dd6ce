#pragma once

#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/ui/Image.h"

namespace Desktop {

// The part of a rectangle a radial fill shows: the sector of amount × 360 degrees about its
// centre, starting at the middle of the origin's side and turning clockwise (as seen on the
// screen) or counter-clockwise. Worked out in fractions of the rectangle (0..1, y up), so the
// sector stretches with it.
class RadialFill {
public:
    // The sector's outline where it meets the rectangle's edge, in sweep order, with the corners
    // it passes; a fan from the centre (0.5, 0.5) through these points covers it exactly. Empty
    // for an amount of 0.
    static std::vector<Engine::Vector2> Outline(float amount, Engine::FillOrigin origin, bool clockwise);
};

}  // namespace Desktop
