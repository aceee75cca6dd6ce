#include "game/level-flow/installers/EconomyInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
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
