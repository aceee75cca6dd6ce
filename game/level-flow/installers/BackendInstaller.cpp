#include "game/level-flow/installers/BackendInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/level-flow/AnalyticsManager.h"

namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<BackendInstaller, Engine::Installer>("BackendInstaller")
                             .Field("analyticsManager", &BackendInstaller::analyticsManager);

}  // namespace

void BackendInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(analyticsManager);
}
