/*
 * Registers the audio source component, or does nothing when the registry declines to begin the
 * module.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    if (!registry.BeginModule("engine/audio")) {
        return;
    }
    AudioSource::RegisterType(registry);
}

}  // namespace Engine
