/*
 * Binds two managers in one context, the progression first and the scene manager second. Both
 * handles are registered as plain fields, so this installer takes nothing from injection and can
 * supply the progression that other installers have injected.
 */
#include "game/level-flow/installers/ProgressionAndSceneInstaller.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/ProgressionManager.h"

void ProgressionAndSceneInstaller::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ProgressionAndSceneInstaller, Engine::Installer>("ProgressionAndSceneInstaller")
        .Field("progressionManager", &ProgressionAndSceneInstaller::progressionManager)
        .Field("sceneManager", &ProgressionAndSceneInstaller::sceneManager);
}

void ProgressionAndSceneInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(progressionManager);
    context.Bind(sceneManager);
}
