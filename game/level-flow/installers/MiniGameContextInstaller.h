#pragma once

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

class MiniGameManager;
class ProgressionManager;

// The context of a level scene: its mini-game manager, and the scene record of the level that is
// current when the scene is set up (or the coming-soon record). The record is evaluated once, at
// installation: advancing the progression later in the scene does not change what it bound.
// Itself injected, so the progression must be bound in a context above the scene's.
class MiniGameContextInstaller : public Engine::Installer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<MiniGameManager> miniGameManager;
    Engine::Handle<ProgressionManager> progressionManager;

    void InstallBindings(Engine::DiContext& context) override;
};
