#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Registers the audio module's component (the audio source).
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace Engine
