/*
 * Keeps one handle that is registered as a plain field, not an injected one, and passes it on to
 * the context when the bindings are installed.
 */
#include "game/level-flow/installers/LocalizationInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/meta/LocalizationManager.h"

void LocalizationInstaller::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LocalizationInstaller, Engine::Installer>("LocalizationInstaller")
        .Field("localizationManager", &LocalizationInstaller::localizationManager);
}

void LocalizationInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(localizationManager);
}
