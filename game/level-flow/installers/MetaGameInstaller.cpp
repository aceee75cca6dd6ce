/*
 * Registers a single manager handle as a field and binds it in the given context; the installer
 * does no loading or checking of its own.
 */
#include "game/level-flow/installers/MetaGameInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/meta/UnlockablesManager.h"

void MetaGameInstaller::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<MetaGameInstaller, Engine::Installer>("MetaGameInstaller")
        .Field("unlockablesManager", &MetaGameInstaller::unlockablesManager);
}

void MetaGameInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(unlockablesManager);
}
