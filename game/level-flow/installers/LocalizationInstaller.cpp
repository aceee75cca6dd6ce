#include "game/level-flow/installers/LocalizationInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/meta/LocalizationManager.h"

namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<LocalizationInstaller, Engine::Installer>("LocalizationInstaller")
                             .Field("localizationManager", &LocalizationInstaller::localizationManager);

}  // namespace

void LocalizationInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(localizationManager);
}
