#pragma once

#include "engine/core/CoreFwd.h"

// Registers the flip-the-bottle mechanic (the bottle, its jump control and its manager); it
// builds on the level flow's manager and collision detectors.
void RegisterFlipTheBottleTypes(Engine::TypeRegistry& registry);
