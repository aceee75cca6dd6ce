#pragma once

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace Audio {
class AudioManager;
}

// Hands the audio manager to the components that play sounds.
class AudioInstaller : public Engine::Installer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Audio::AudioManager> audioManager;

    void InstallBindings(Engine::DiContext& context) override;
};
