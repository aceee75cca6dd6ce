#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers the names scene data and code give the eases.
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace Engine
