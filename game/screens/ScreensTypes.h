#pragma once

#include "engine/core/CoreFwd.h"

// Registers the screens' components: the button base class before the buttons, then the texts, bars
// and the win screen.
void RegisterScreensTypes(Engine::TypeRegistry& registry);
