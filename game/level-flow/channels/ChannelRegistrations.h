#pragma once

#include "engine/core/CoreFwd.h"

// Registers the nine channel kinds (records: assets that scenes share) and their listener and
// dispatcher components; part of the level flow's registrations.
void RegisterChannelTypes(Engine::TypeRegistry& registry);
