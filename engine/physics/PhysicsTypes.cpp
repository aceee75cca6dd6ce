/*
 * Registers the physics types in one fixed sequence, guarded by the registry's module check.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PolygonCollider.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // When BeginModule returns false the call ends here, before a single type is registered, so
    // the list below runs whole or not at all.
    if (!registry.BeginModule("engine/physics")) {
        return;
    }
    PhysicsMaterial::RegisterType(registry);
    Body2D::RegisterType(registry);
    Collider::RegisterType(registry);
    BoxCollider::RegisterType(registry);
    CircleCollider::RegisterType(registry);
    PolygonCollider::RegisterType(registry);
}

}  // namespace Engine
