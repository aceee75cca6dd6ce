/*
 * Registers the circle's radius for reflection and describes its shape by that radius, with the
 * size left at default.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void CircleCollider::RegisterType(TypeRegistry& registry) {
    registry.Register<CircleCollider, Collider>("CircleCollider").Field("radius", &CircleCollider::radius);
}

Collider::Shape CircleCollider::LocalShape() const {
    return {Shape::Kind::Circle, {}, radius, {}};
}

}  // namespace Engine
