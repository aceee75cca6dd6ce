#pragma once

namespace Engine {

class TypeRegistry;

// Registers the animation module's component (the animator) and the names scene data and clip files give its
// enumerations.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
