#pragma once

#include "engine/core/CoreFwd.h"

// Registers the publisher services' build-settings record and components (attribution, push, tracking).
void RegisterSdkTypes(Engine::TypeRegistry& registry);
