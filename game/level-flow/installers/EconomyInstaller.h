#pragma once

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace Economy {
class PlayerWallet;
}

// Hands the player's wallet to the components that show, pay or spend coins.
class EconomyInstaller : public Engine::Installer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Economy::PlayerWallet> playerWallet;

    void InstallBindings(Engine::DiContext& context) override;
};
