#pragma once

#include "engine/core/CoreFwd.h"

// Registers the sling mechanics: the sling, its three trajectory previews and the basketball net.
void RegisterSlingTypes(Engine::TypeRegistry& registry);
