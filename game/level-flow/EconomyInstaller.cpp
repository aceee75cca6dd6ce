/*
 * Makes the installer known to the type registry under its class name and, when bindings are
 * installed, binds its playerWallet handle into the given context.
 */
#include "game/level-flow/EconomyInstaller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/level-flow/PlayerWallet.h"

namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<EconomyInstaller, Engine::Installer>("EconomyInstaller")
                             .Field("playerWallet", &EconomyInstaller::playerWallet);

}  // namespace

void EconomyInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(playerWallet);
}
