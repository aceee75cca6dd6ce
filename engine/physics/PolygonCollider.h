#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

// A simple polygon (convex or not, in either winding) given by its corners in local units.
// Concave or large polygons are split into convex pieces.
class PolygonCollider final : public Collider {
public:
    static void RegisterType(TypeRegistry& registry);

    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    Shape LocalShape() const override;
};

}  // namespace Engine
