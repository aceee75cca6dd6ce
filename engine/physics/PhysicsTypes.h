#pragma once

namespace Engine {

class TypeRegistry;

// Registers the physics module's material record and components (the body, then the
// collider base class before its shapes).
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
