/*
 * Exposes the analyticsManager field to scene data and binds it into the injection context, so
 * components can receive the manager without looking it up.
 */
#include "game/level-flow/installers/BackendInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/level-flow/AnalyticsManager.h"

void BackendInstaller::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<BackendInstaller, Engine::Installer>("BackendInstaller")
        .Field("analyticsManager", &BackendInstaller::analyticsManager);
}

void BackendInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(analyticsManager);
}
