#pragma once

#include "engine/core/CoreFwd.h"

// Registers the run-wide managers (audio, input, localization) and the localized texts, the label
// base class first.
void RegisterMetaTypes(Engine::TypeRegistry& registry);
