#pragma once

#include "engine/core/CoreFwd.h"

// Registers the shell game (the cups and their manager); it builds on the level flow's manager
// and tappable objects.
void RegisterFindTheBallTypes(Engine::TypeRegistry& registry);
