#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math/Vector2.h"

namespace Engine {

// Splits a simple polygon (either winding, convex or not) into convex pieces of at most
// `maxVertices` corners each, counter-clockwise. Returns nothing for a polygon without area;
// a self-intersecting polygon gives the pieces that could be cut before the crossing.
std::vector<std::vector<Vector2>> SplitIntoConvexPieces(std::span<const Vector2> polygon,
                                                        std::size_t maxVertices);

}  // namespace Engine
