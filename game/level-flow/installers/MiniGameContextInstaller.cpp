/*
 * Binds a level scene's two context objects: the mini-game manager held in a field, and a scene
 * record taken from the injected progression manager. The injected handle has to be filled before
 * InstallBindings runs, because it is read there.
 */
#include "game/level-flow/installers/MiniGameContextInstaller.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/records/GameSceneInfo.h"

void MiniGameContextInstaller::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<MiniGameContextInstaller, Engine::Installer>("MiniGameContextInstaller")
        .Field("miniGameManager", &MiniGameContextInstaller::miniGameManager)
        .Injected("progressionManager", &MiniGameContextInstaller::progressionManager);
}

void MiniGameContextInstaller::InstallBindings(Engine::DiContext& context) {
    context.Bind(miniGameManager);
    const ProgressionManager* progression = progressionManager.Get();
    // The mini-game manager is bound by this point, so a missing progression costs the scene only
    // its GameSceneInfo binding.
    if (progression == nullptr) {
        Engine::Log::Error(
            "MiniGameContextInstaller has no progression manager: the level's scene record is not bound",
            Object().Name());
        return;
    }
    // A copy of the record as it is now, kept alive by the context.
    context.Bind(std::make_shared<GameSceneInfo>(progression->GetCurrentPlayerProgressionSceneInfo()));
}
