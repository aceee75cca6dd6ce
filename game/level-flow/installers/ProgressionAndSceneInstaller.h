#pragma once

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

class GameSceneManager;
class ProgressionManager;

// Hands the progression and the scene manager to the components that read the level or load
// scenes. Placed on an object kept across scenes, it binds them run-wide, where every level
// scene's context installer finds the progression.
class ProgressionAndSceneInstaller : public Engine::Installer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<ProgressionManager> progressionManager;
    Engine::Handle<GameSceneManager> sceneManager;

    void InstallBindings(Engine::DiContext& context) override;
};
