/*
 * Gives each point of a polyline a left and a right vertex and joins neighbouring pairs with two
 * triangles. Append first drops repeated points, then measures the distance along the line, from
 * which width and colour follow; Offset decides how far the two vertices stand from the point.
 */
#include "platform/desktop/sdl/LineMesh.h"

#include <algorithm>
#include <vector>

namespace Desktop {
namespace {

// A quarter turn counter-clockwise with y up: direction (1, 0) gives (0, 1).
Engine::Vector2 NormalOf(Engine::Vector2 from, Engine::Vector2 to) {
    const Engine::Vector2 direction = (to - from).Normalized();
    return {-direction.y, direction.x};
}

// The offset from a point to the strip's left edge there, half a width long across the line.
Engine::Vector2 Offset(const std::vector<Engine::Vector2>& points, std::size_t i, float halfWidth) {
    // Needs at least two points, neighbours distinct, which Append ensures before calling.
    const std::size_t last = points.size() - 1;
    if (i == 0) {
        return NormalOf(points[0], points[1]) * halfWidth;
    }
    const Engine::Vector2 before = NormalOf(points[i - 1], points[i]);
    if (i == last) {
        return before * halfWidth;
    }
    const Engine::Vector2 after = NormalOf(points[i], points[i + 1]);
    const Engine::Vector2 mitre = (before + after).Normalized();
    // Dividing by this cosine keeps the strip's width even round a corner: a right-angled turn
    // gives about 0.707, so the mitre is 1.414 half-widths long. At a limit of 2 the cap takes
    // over below 0.5, a turn of more than 120 degrees.
    const float cosine = Engine::Vector2::Dot(mitre, after);
    if (cosine < 1.0f / LineMesh::kMitreLimit) {
        // Turning back (or nearly): a mitre would shoot far out.
        return (mitre.SquaredLength() > 0.0f ? mitre : before) * halfWidth * LineMesh::kMitreLimit;
    }
    return mitre * (halfWidth / cosine);
}

}  // namespace

void LineMesh::Append(Mesh& mesh, std::span<const Engine::Vector2> points, float startWidth, float endWidth,
                      Engine::Color startColor, Engine::Color endColor) {
    std::vector<Engine::Vector2> kept;
    kept.reserve(points.size());
    for (const Engine::Vector2& point : points) {
        // Compares with the last point kept, so tiny steps are dropped until they add up to more
        // than 0.0001 pixels.
        if (kept.empty() || (point - kept.back()).SquaredLength() > 1e-8f) {
            kept.push_back(point);
        }
    }
    if (kept.size() < 2) {
        return;
    }
    std::vector<float> along(kept.size(), 0.0f);
    for (std::size_t i = 1; i < kept.size(); ++i) {
        along[i] = along[i - 1] + Engine::Vector2::Distance(kept[i - 1], kept[i]);
    }
    const float length = along.back();
    const int first = static_cast<int>(mesh.vertices.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const float t = length > 0.0f ? along[i] / length : 0.0f;
        const float width = std::max(startWidth + (endWidth - startWidth) * t, 0.0f);
        const Engine::Color color = Engine::Color::Lerp(startColor, endColor, t);
        const Engine::Vector2 offset = Offset(kept, i, width / 2.0f);
        mesh.vertices.push_back({kept[i] + offset, color, {}});
        mesh.vertices.push_back({kept[i] - offset, color, {}});
    }
    // Vertices alternate left, right. With first = 0, segment 0 gives the triangles 0, 1, 3 and 0,
    // 3, 2.
    for (int i = 0; i + 1 < static_cast<int>(kept.size()); ++i) {
        const int left = first + 2 * i;
        for (const int corner : {left, left + 1, left + 3, left, left + 3, left + 2}) {
            mesh.indices.push_back(corner);
        }
    }
}

}  // namespace Desktop
