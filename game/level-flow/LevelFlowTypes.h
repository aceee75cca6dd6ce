#pragma once

#include "engine/core/CoreFwd.h"

// Registers the level flow's types: the channels, the progression record, the managers, the answer
// components, the installers and the sequencer, base classes first.
void RegisterLevelFlowTypes(Engine::TypeRegistry& registry);
