#include "engine/physics/PhysicsMaterial.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

// Loadable from an asset file: {"type": "PhysicsMaterial", "fields": {"friction": 0.1, ...}}.
void PhysicsMaterial::RegisterType(TypeRegistry& registry) {
    registry.RegisterRecord<PhysicsMaterial>("PhysicsMaterial")
        .Field("friction", &PhysicsMaterial::friction)
        .Field("bounciness", &PhysicsMaterial::bounciness);
}

}  // namespace Engine
