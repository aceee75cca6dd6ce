#pragma once

#include "engine/core/CoreFwd.h"

// Registers every type of the game: each subsystem's, in the order below. The engine's types must
// be registered first (Engine::RegisterEngineTypes); calling it again does nothing.
void RegisterGameTypes(Engine::TypeRegistry& registry);
