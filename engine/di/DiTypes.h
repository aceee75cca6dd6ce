#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers the dependency-injection module's component (the installer base class).
void RegisterDiTypes(TypeRegistry& registry);

}  // namespace Engine
