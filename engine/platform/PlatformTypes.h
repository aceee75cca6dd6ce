#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers the names scene data gives the system languages.
void RegisterPlatformTypes(TypeRegistry& registry);

}  // namespace Engine
