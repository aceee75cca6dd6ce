#pragma once

namespace Engine {

class TypeRegistry;

// Registers the dependency-injection module's component (the installer base class).
void RegisterDiTypes(TypeRegistry& registry);

}  // namespace Engine
