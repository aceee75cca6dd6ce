/*
 * Exposes a polygon's corners to the type registry and describes them as a collider shape.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void PolygonCollider::RegisterType(TypeRegistry& registry) {
    registry.Register<PolygonCollider, Collider>("PolygonCollider").Field("points", &PolygonCollider::points);
}

Collider::Shape PolygonCollider::LocalShape() const {
    // Corners go out as stored, neither scaled nor split here.
    return {Shape::Kind::Polygon, {}, 0.0f, points};
}

}  // namespace Engine
