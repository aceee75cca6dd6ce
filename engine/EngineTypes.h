#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers every engine module's component and record types and the names of their
// enumerations, so that scene data, instantiate, injection and calls by name know them. Programs
// and test mains call it at start-up, before the game's and any program's own types; calling it
// again does nothing.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace Engine
