#include "engine/physics/PolygonCollider.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {
namespace {

const auto& registered = TypeRegistry::Instance()
                             .Register<PolygonCollider, Collider>("PolygonCollider")
                             .Field("points", &PolygonCollider::points);

}  // namespace

Collider::Shape PolygonCollider::LocalShape() const {
    return {Shape::Kind::Polygon, {}, 0.0f, points};
}

}  // namespace Engine
