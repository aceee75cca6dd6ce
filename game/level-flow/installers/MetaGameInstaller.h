#pragma once

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace MetaGame {
class UnlockablesManager;
}

// Hands the store's catalogue and what the player owns and wears to the store buttons and the
// backgrounds. Placed with the run-wide objects, so one manager loads once and every scene shares it.
class MetaGameInstaller : public Engine::Installer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<MetaGame::UnlockablesManager> unlockablesManager;

    void InstallBindings(Engine::DiContext& context) override;
};
