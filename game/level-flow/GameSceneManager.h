#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ProgressionManager;

// Loads the scene of the current level, or the scene on screen again. Both replace every loaded
// scene at the end of the frame; the play position is the progression's, never changed here.
class GameSceneManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<ProgressionManager> progressionManager;

    void LoadCurrentLevel();
    // The level restarts from scratch with a fresh scene; the play position stays. A level scene
    // whose record is no longer the current one (the win sequence advanced) is not reloaded: the
    // current level's scene is loaded instead, so a scene only ever plays its own record.
    void ReloadScene();

private:
    // The scene on screen was set up with a level record that is no longer the current one.
    bool PlaysAPassedRecord();
};
