#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A rectangle centred on the collider's offset.
class BoxCollider final : public Collider {
public:
    static void RegisterType(TypeRegistry& registry);

    Vector2 size{1.0f, 1.0f};

    Shape LocalShape() const override;
};

}  // namespace Engine
