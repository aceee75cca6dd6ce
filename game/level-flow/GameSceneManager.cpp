#include "game/level-flow/GameSceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/ProgressionManager.h"

void GameSceneManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<GameSceneManager, Engine::Component>("GameSceneManager")
        .Injected("progressionManager", &GameSceneManager::progressionManager)
        .Method("LoadCurrentLevel", &GameSceneManager::LoadCurrentLevel)
        .Method("ReloadScene", &GameSceneManager::ReloadScene);
}

void GameSceneManager::LoadCurrentLevel() {
    const ProgressionManager* progression = progressionManager.Get();
    if (progression == nullptr) {
        Engine::Log::Error("GameSceneManager cannot load the current level: it has no progression manager",
                           Object().Name());
        return;
    }
    GetWorld().LoadScene(progression->GetCurrentPlayerProgressionSceneInfo().sceneName);
}

void GameSceneManager::ReloadScene() {
    Engine::World& world = GetWorld();
    world.LoadScene(world.ActiveSceneName());
}
