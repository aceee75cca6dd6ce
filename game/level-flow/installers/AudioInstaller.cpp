#include "game/level-flow/installers/AudioInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/meta/AudioManager.h"

namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<AudioInstaller, Engine::Installer>("AudioInstaller")
                             .Field("audioManager", &AudioInstaller::audioManager);

}  // namespace

void AudioInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(audioManager);
}
