#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A circle around the collider's offset; a non-uniform scale uses its larger axis.
class CircleCollider final : public Collider {
public:
    static void RegisterType(TypeRegistry& registry);

    float radius = 0.5f;

    Shape LocalShape() const override;
};

}  // namespace Engine
