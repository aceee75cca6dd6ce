/*
 * Turns a collider's fields into convex pieces in the frame of its body. Measure copies the fields
 * and lets Place work out the scale and the pose relative to the body. Pieces sends the corners
 * through Map, which scales, rotates and then translates, and drops results that are too small.
 * SamePlacement compares two placements with tolerances, so rounding alone does not count as a
 * move.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/physics/ConvexPieces.h"

namespace Engine {
namespace {

constexpr float kPositionTolerance = 1e-4f;
// In degrees, like relativeRotation, which Rotate converts to radians.
constexpr float kRotationTolerance = 1e-3f;
constexpr float kScaleTolerance = 1e-4f;

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees gives (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

bool Near(Vector2 a, Vector2 b, float tolerance) {
    return Near(a.x, b.x, tolerance) && Near(a.y, b.y, tolerance);
}

// Polygons whose corners (nearly) weld together or lie on a line cannot be simulated.
bool Usable(const std::vector<Vector2>& corners, std::size_t maxCorners, float minimumEdge) {
    if (corners.size() < 3 || corners.size() > maxCorners) {
        return false;
    }
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i];
        const Vector2 b = corners[(i + 1) % corners.size()];
        // Squared lengths are compared to avoid a square root; the modulo above also checks the
        // closing edge from the last corner to the first.
        if ((b - a).SquaredLength() < minimumEdge * minimumEdge) {
            return false;
        }
        twiceArea += a.x * b.y - a.y * b.x;
    }
    // The shoelace sum is twice the area, so the area must exceed minimumEdge squared. The
    // absolute value accepts either winding.
    return std::fabs(twiceArea) > 2.0f * minimumEdge * minimumEdge;
}

}  // namespace

ColliderGeometry ColliderGeometry::Measure(const Collider& collider, const Transform* body) {
    const Collider::Shape shape = collider.LocalShape();
    ColliderGeometry geometry;
    geometry.kind = shape.kind;
    geometry.size = shape.size;
    geometry.radius = shape.radius;
    geometry.points.assign(shape.points.begin(), shape.points.end());
    geometry.offset = collider.offset;
    geometry.isTrigger = collider.isTrigger;
    geometry.Place(collider, body);
    return geometry;
}

void ColliderGeometry::Place(const Collider& collider, const Transform* body) {
    const Transform& transform = collider.GetTransform();
    const Vector3 lossy = transform.LossyScale();
    scale = {lossy.x, lossy.y};
    // Without a body the relative pose stays at identity, and only the scale shapes the pieces.
    relativePosition = {};
    relativeRotation = 0.0f;
    if (body != nullptr) {
        const float bodyRotation = body->Rotation();
        // The world offset is turned back by the body's rotation. For a body at (1, 0) turned by
        // 90 degrees and a collider at (1, 2), the offset (0, 2) becomes (2, 0).
        relativePosition = Rotate(transform.Position().XY() - body->Position().XY(), -bodyRotation);
        relativeRotation = transform.Rotation() - bodyRotation;
    }
}

bool ColliderGeometry::SamePlacement(const ColliderGeometry& other) const {
    // The tolerance grows with the other scale's length: at length 10 it is 0.001 instead of
    // 0.0001.
    return Near(scale, other.scale, kScaleTolerance * std::max(1.0f, other.scale.Length())) &&
           Near(relativePosition, other.relativePosition, kPositionTolerance) &&
           Near(relativeRotation, other.relativeRotation, kRotationTolerance);
}

Vector2 ColliderGeometry::Map(Vector2 local) const {
    return relativePosition + Rotate({local.x * scale.x, local.y * scale.y}, relativeRotation);
}

std::vector<ColliderGeometry::Piece> ColliderGeometry::Pieces(std::size_t maxCorners,
                                                              float minimumEdge) const {
    std::vector<Piece> pieces;
    const auto addPolygon = [&](std::vector<Vector2> corners) {
        if (Usable(corners, maxCorners, minimumEdge)) {
            pieces.push_back({false, {}, 0.0f, std::move(corners)});
        }
    };
    switch (kind) {
        case Collider::Shape::Kind::Circle: {
            // A circle stays a circle under uneven scale, so the larger axis decides: radius 0.5
            // at scale (2, -3) gives 1.5.
            const float scaled = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (scaled > 0.0f) {
                pieces.push_back({true, Map(offset), scaled, {}});
            }
            break;
        }
        case Collider::Shape::Kind::Box: {
            // The offset is added before Map, so it is scaled and rotated along with the corners.
            const Vector2 half = size * 0.5f;
            addPolygon(
                {Map({offset.x - half.x, offset.y - half.y}), Map({offset.x + half.x, offset.y - half.y}),
                 Map({offset.x + half.x, offset.y + half.y}), Map({offset.x - half.x, offset.y + half.y})});
            break;
        }
        case Collider::Shape::Kind::Polygon: {
            // The outline is mapped before it is split, so the pieces are cut at their final
            // proportions; a mirroring scale flips the winding, which the split accepts.
            std::vector<Vector2> outline;
            for (const Vector2 point : points) {
                outline.push_back(Map(point + offset));
            }
            for (auto& corners : SplitIntoConvexPieces(outline, maxCorners)) {
                addPolygon(std::move(corners));
            }
            break;
        }
    }
    return pieces;
}

// Splits the unmapped points, so a zero scale does not count as an outline without area.
bool ColliderGeometry::OutlineHasArea(std::size_t maxCorners) const {
    return kind != Collider::Shape::Kind::Polygon || !SplitIntoConvexPieces(points, maxCorners).empty();
}

}  // namespace Engine
