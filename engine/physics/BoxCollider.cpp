/*
 * Registers the box's size for reflection and describes its shape by that size, with a zero
 * radius.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void BoxCollider::RegisterType(TypeRegistry& registry) {
    registry.Register<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);
}

Collider::Shape BoxCollider::LocalShape() const {
    return {Shape::Kind::Box, size, 0.0f, {}};
}

}  // namespace Engine
