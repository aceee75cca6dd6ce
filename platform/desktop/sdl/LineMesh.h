#pragma once

#include <span>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "platform/desktop/sdl/Mesh.h"

namespace Desktop {

// A polyline as a strip of triangles: points in screen pixels, the width (pixels) and the colour
// running linearly along its length from the first point to the last. Corners are mitred, the
// mitre capped so sharp turns do not spike.
class LineMesh {
public:
    // A mitre is at most this many half-widths long.
    static constexpr float kMitreLimit = 2.0f;

    // Appends the strip; nothing for fewer than two distinct points.
    static void Append(Mesh& mesh, std::span<const Engine::Vector2> points, float startWidth, float endWidth,
                       Engine::Color startColor, Engine::Color endColor);
};

}  // namespace Desktop
