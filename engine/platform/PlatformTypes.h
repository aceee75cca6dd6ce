#pragma once

namespace Engine {

class TypeRegistry;

// Registers the names scene data gives the system languages.
void RegisterPlatformTypes(TypeRegistry& registry);

}  // namespace Engine
