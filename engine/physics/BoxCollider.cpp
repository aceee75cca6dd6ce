#include "engine/physics/BoxCollider.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {
namespace {

const auto& registered =
    TypeRegistry::Instance().Register<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);

}  // namespace

Collider::Shape BoxCollider::LocalShape() const {
    return {Shape::Kind::Box, size, 0.0f, {}};
}

}  // namespace Engine
