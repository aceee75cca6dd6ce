#pragma once

namespace Engine {

class TypeRegistry;

// Registers the audio module's component (the audio source).
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace Engine
