#pragma once

namespace Engine {

class TypeRegistry;

// Registers the names scene data and code give the eases.
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace Engine
