#pragma once

#include "engine/core/CoreFwd.h"

namespace Demo {

// Registers the demo scene's components (content/scenes/Demo.json); the engine's types must be
// registered first.
void RegisterDemoTypes(Engine::TypeRegistry& registry);

}  // namespace Demo
