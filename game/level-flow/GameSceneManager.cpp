#include "game/level-flow/GameSceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiSystem.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/records/GameSceneInfo.h"

void GameSceneManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<GameSceneManager, Engine::Component>("GameSceneManager")
        .Injected("progressionManager", &GameSceneManager::progressionManager)
        .Method("LoadCurrentLevel", &GameSceneManager::LoadCurrentLevel)
        .Method("ReloadScene", &GameSceneManager::ReloadScene);
}

void GameSceneManager::LoadCurrentLevel() {
    const ProgressionManager* progression = progressionManager.Get();
    // Without a progression there is no scene name to ask for, so the request is logged and
    // dropped.
    if (progression == nullptr) {
        Engine::Log::Error("GameSceneManager cannot load the current level: it has no progression manager",
                           Object().Name());
        return;
    }
    GetWorld().LoadScene(progression->GetCurrentPlayerProgressionSceneInfo().sceneName);
}

void GameSceneManager::ReloadScene() {
    if (PlaysAPassedRecord()) {
        // Reloading it would bind the next level's record to this level's scene, and winning it
        // would record a level that was never played.
        LoadCurrentLevel();
        return;
    }
    Engine::World& world = GetWorld();
    world.LoadScene(world.ActiveSceneName());
}

bool GameSceneManager::PlaysAPassedRecord() {
    const ProgressionManager* progression = progressionManager.Get();
    Engine::DiSystem* container = GetWorld().GetSystem<Engine::DiSystem>();
    if (progression == nullptr || container == nullptr) {
        return false;
    }
    // Bound by a level scene's context when it was set up; other scenes bind no record.
    const GameSceneInfo* played = container->SceneContext().Resolve<GameSceneInfo>();
    return played != nullptr && *played != progression->GetCurrentPlayerProgressionSceneInfo();
}
