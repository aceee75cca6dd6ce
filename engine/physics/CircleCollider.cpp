#include "engine/physics/CircleCollider.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {
namespace {

const auto& registered = TypeRegistry::Instance()
                             .Register<CircleCollider, Collider>("CircleCollider")
                             .Field("radius", &CircleCollider::radius);

}  // namespace

Collider::Shape CircleCollider::LocalShape() const {
    return {Shape::Kind::Circle, {}, radius, {}};
}

}  // namespace Engine
