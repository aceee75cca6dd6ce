/*
 * Cuts a simple polygon into convex pieces small enough for the physics engine.
 * SplitIntoConvexPieces first makes the outline counter-clockwise and removes useless corners. A
 * convex outline is then fanned by SplitConvex, while others are cut into triangles by Triangulate
 * and joined again by MergePieces to keep the number of pieces low. The helpers rely on the
 * counter-clockwise order, because a positive Turn is what they take for a convex corner.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

using Polygon = std::vector<Vector2>;

constexpr float kAreaEpsilon = 1e-8f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Positive for a left turn at b, negative for a right turn, zero on a straight line.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, c - b);
}

// Shoelace sum, positive for counter-clockwise corners and negative for clockwise ones.
float TwiceArea(const Polygon& polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return area;
}

// Drops repeated corners and corners on a straight line between their neighbours.
Polygon Simplified(Polygon polygon) {
    bool changed = true;
    // Removing a corner can put its neighbours on a line, so passes repeat until one removes
    // nothing.
    while (changed && polygon.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < polygon.size() && polygon.size() >= 3; ++i) {
            const std::size_t n = polygon.size();
            const Vector2 prev = polygon[(i + n - 1) % n];
            const Vector2 next = polygon[(i + 1) % n];
            // Scaling the limit by the squared distance between the neighbours makes the
            // straightness test independent of the polygon's size; the lower bound keeps it above
            // zero when the neighbours coincide.
            const float scale = std::max((next - prev).SquaredLength(), kAreaEpsilon);
            if ((polygon[i] - prev).SquaredLength() <= kAreaEpsilon ||
                std::fabs(Turn(prev, polygon[i], next)) <= kAreaEpsilon * scale) {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return polygon;
}

bool IsConvex(const Polygon& polygon) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Turn(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) <= 0.0f) {
            return false;
        }
    }
    return true;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Needs a counter-clockwise triangle. Points on an edge count as inside, so a corner touching
    // the candidate ear blocks it.
    return Turn(a, b, p) >= 0.0f && Turn(b, c, p) >= 0.0f && Turn(c, a, p) >= 0.0f;
}

// Fans a convex polygon into pieces of at most maxVertices corners.
std::vector<Polygon> SplitConvex(const Polygon& polygon, std::size_t maxVertices) {
    if (polygon.size() <= maxVertices) {
        return {polygon};
    }
    std::vector<Polygon> pieces;
    // Each piece starts at corner 0, and stepping by maxVertices - 2 repeats the last corner of
    // the piece before. Ten corners with a limit of 8 give 0 to 7, then 0, 7, 8, 9.
    for (std::size_t first = 1; first + 1 < polygon.size(); first += maxVertices - 2) {
        Polygon piece{polygon[0]};
        for (std::size_t i = first; i < polygon.size() && piece.size() < maxVertices; ++i) {
            piece.push_back(polygon[i]);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<Polygon> Triangulate(Polygon polygon) {
    std::vector<Polygon> triangles;
    while (polygon.size() > 3) {
        const std::size_t n = polygon.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const Vector2 a = polygon[(i + n - 1) % n];
            const Vector2 b = polygon[i];
            const Vector2 c = polygon[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (Turn(a, b, c) <= 0.0f) {
                continue;
            }
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                const Vector2 p = polygon[j];
                // Corners are compared by value, so a repeated point equal to a triangle corner
                // does not block the ear.
                empty = p == a || p == b || p == c || !InsideTriangle(p, a, b, c);
            }
            if (empty) {
                triangles.push_back({a, b, c});
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                // Cutting an ear can leave its neighbours on a straight line; such corners would
                // have no positive turn later.
                polygon = Simplified(std::move(polygon));
                clipped = true;
            }
        }
        if (!clipped) {
            return triangles;  // no ear: the outline crosses itself
        }
    }
    if (polygon.size() == 3 && Turn(polygon[0], polygon[1], polygon[2]) > 0.0f) {
        triangles.push_back(std::move(polygon));
    }
    return triangles;
}

// Joins two pieces that share an edge, when the result is convex and small enough.
bool TryMerge(const Polygon& p, const Polygon& q, std::size_t maxVertices, Polygon& merged) {
    // The two shared corners count once: two triangles join into 3 + 3 - 2 = 4 corners.
    if (p.size() + q.size() - 2 > maxVertices) {
        return false;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        for (std::size_t j = 0; j < q.size(); ++j) {
            // Both pieces run counter-clockwise, so a shared edge has opposite directions in them.
            if (q[j] != b || q[(j + 1) % q.size()] != a) {
                continue;
            }
            merged.clear();
            for (std::size_t k = 0; k < p.size(); ++k) {  // p from b round to a
                merged.push_back(p[(i + 1 + k) % p.size()]);
            }
            for (std::size_t k = 2; k < q.size(); ++k) {  // q after a, before b
                merged.push_back(q[(j + k) % q.size()]);
            }
            merged = Simplified(std::move(merged));
            // The first shared edge decides; no other edge of the pair is tried.
            return merged.size() >= 3 && IsConvex(merged);
        }
    }
    return false;
}

void MergePieces(std::vector<Polygon>& pieces, std::size_t maxVertices) {
    Polygon merged;
    // Starts over after each merge, because the joined piece may now fit one that was refused
    // before. Each merge removes a piece, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < pieces.size() && !changed; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !changed; ++j) {
                if (TryMerge(pieces[i], pieces[j], maxVertices, merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                }
            }
        }
    }
}

}  // namespace

std::vector<std::vector<Vector2>> SplitIntoConvexPieces(std::span<const Vector2> polygon,
                                                        std::size_t maxVertices) {
    // With a limit of 2, the fan in SplitConvex would advance by 0 and not end.
    maxVertices = std::max<std::size_t>(maxVertices, 3);
    Polygon outline(polygon.begin(), polygon.end());
    if (TwiceArea(outline) < 0.0f) {
        std::reverse(outline.begin(), outline.end());
    }
    outline = Simplified(std::move(outline));
    if (outline.size() < 3 || TwiceArea(outline) <= kAreaEpsilon) {
        return {};
    }
    if (IsConvex(outline)) {
        return SplitConvex(outline, maxVertices);
    }
    std::vector<Polygon> pieces = Triangulate(std::move(outline));
    MergePieces(pieces, maxVertices);
    return pieces;
}

}  // namespace Engine
