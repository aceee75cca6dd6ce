/*
 * Exposes the audioManager field to scene data and binds the handle into the injection context, so
 * components can receive the manager without looking it up.
 */
#include "game/level-flow/installers/AudioInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/meta/AudioManager.h"

void AudioInstaller::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<AudioInstaller, Engine::Installer>("AudioInstaller")
        .Field("audioManager", &AudioInstaller::audioManager);
}

void AudioInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(audioManager);
}
