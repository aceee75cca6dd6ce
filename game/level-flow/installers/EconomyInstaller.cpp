/*
 * Registers the playerWallet handle as a named field and, when the installer runs, binds that
 * handle in the context it is given.
 */
#include "game/level-flow/installers/EconomyInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/level-flow/PlayerWallet.h"

void EconomyInstaller::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<EconomyInstaller, Engine::Installer>("EconomyInstaller")
        .Field("playerWallet", &EconomyInstaller::playerWallet);
}

void EconomyInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(playerWallet);
}
