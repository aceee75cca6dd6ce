#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/Collider.h"

namespace Engine {

// A collider's shape in the frame of the body it is attached to: its fields, and where its object
// sits on the body (scale, position and rotation relative to the body's object). The physics
// world builds fixtures from it and compares it with the collider to see what changed.
struct ColliderGeometry {
    // A convex piece of the shape in the body's frame: a circle, or a polygon's corners
    // (counter-clockwise).
    struct Piece {
        bool circle = false;
        Vector2 center{};
        float radius = 0.0f;
        std::vector<Vector2> corners;
    };

    Collider::Shape::Kind kind = Collider::Shape::Kind::Box;
    Vector2 size{};
    float radius = 0.0f;
    std::vector<Vector2> points;
    Vector2 offset{};
    bool isTrigger = false;
    Vector2 scale{1.0f, 1.0f};
    Vector2 relativePosition{};
    float relativeRotation = 0.0f;

    // `body` is the transform of the body's object, or nullptr when the collider's own object is
    // the body's frame.
    static ColliderGeometry Measure(const Collider& collider, const Transform* body);
    void Place(const Collider& collider, const Transform* body);

    // Whether the collider's fields still describe this shape (its trigger flag aside). (Inline:
    // the physics world asks it of every collider in every step.)
    bool SameShape(const Collider& collider) const {
        const Collider::Shape shape = collider.LocalShape();
        return shape.kind == kind && shape.size == size && shape.radius == radius &&
               collider.offset == offset &&
               std::equal(shape.points.begin(), shape.points.end(), points.begin(), points.end());
    }
    // Whether the placement matches, within what re-measuring a moving hierarchy disturbs.
    bool SamePlacement(const ColliderGeometry& other) const;

    // A local point of the collider's object, in the body's frame.
    Vector2 Map(Vector2 local) const;
    // The convex pieces with at most `maxCorners` corners, leaving out polygons thinner than
    // `minimumEdge`. Empty when the shape is scaled to nothing.
    std::vector<Piece> Pieces(std::size_t maxCorners, float minimumEdge) const;
    // Whether the outline itself (before scaling) has an area; for polygons only.
    bool OutlineHasArea(std::size_t maxCorners) const;
};

}  // namespace Engine
