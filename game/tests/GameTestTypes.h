#pragma once

#include "engine/core/CoreFwd.h"

// The types the game's tests define for themselves, each registered beside its tests; the suite's
// main registers them after the game's.
void RegisterContagionTestTypes(Engine::TypeRegistry& registry);
void RegisterEventChannelTestTypes(Engine::TypeRegistry& registry);
void RegisterLevelScenesTestTypes(Engine::TypeRegistry& registry);
void RegisterLocalizedControlsTestTypes(Engine::TypeRegistry& registry);
