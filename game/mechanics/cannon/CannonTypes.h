#pragma once

#include "engine/core/CoreFwd.h"

// Registers the cannon mechanics: the spawner and its popcorn, the cannon's manager, the bullets
// that switch layers and spread a contagion, the painted objects and zones, the overflow counter.
void RegisterCannonTypes(Engine::TypeRegistry& registry);
