#pragma once

#include "engine/core/CoreFwd.h"

// Registers the tap-timing mechanics (rhythm, timed tap, cut the beard); they build on the level
// flow's manager and tappable objects.
void RegisterTapTimingTypes(Engine::TypeRegistry& registry);
