/*
 * Keeps the points of a line and gives them out in world space. With useWorldSpace off they are
 * converted at each WorldPoints call, so the line follows its object without the stored points
 * changing. SetPosition only overwrites existing points, so the count has to be set first.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Material.h"

namespace Engine {

void LineRenderer::RegisterType(TypeRegistry& registry) {
    registry.Register<LineRenderer, Component>("LineRenderer")
        .Field("points", &LineRenderer::points)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .Field("material", &LineRenderer::material);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line. Going from 3 points to 5 keeps the first three; going
    // back to 2 drops those at the end.
    points.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // Compared as int, before the cast below would turn -1 into a huge index.
    if (index < 0 || index >= PositionCount()) {
        Log::Error("line point " + std::to_string(index) + " is outside its " +
                       std::to_string(PositionCount()) + " points",
                   Object().Name());
        return;
    }
    points[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("line point " + std::to_string(index) + " is outside its " +
                       std::to_string(PositionCount()) + " points",
                   Object().Name());
        return {};
    }
    return points[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) {
        return points;
    }
    std::vector<Vector3> world;
    world.reserve(points.size());
    const Transform& transform = GetTransform();
    // For an unrotated, unscaled object at (5, 0, 0), the point (1, 0, 0) comes out as (6, 0, 0).
    for (const Vector3& point : points) {
        world.push_back(transform.TransformPoint(point));
    }
    return world;
}

void LineRenderer::SetTint(Color tint) {
    // Setting both ends replaces any gradient, and GetTint, which reads the start colour, then
    // holds for the whole line.
    startColor = tint;
    endColor = tint;
}

}  // namespace Engine
