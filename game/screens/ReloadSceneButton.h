#pragma once

#include "engine/core/Handle.h"
#include "game/screens/ButtonBase.h"

class GameSceneManager;

namespace UI {

// Starts the scene on screen again from scratch.
class ReloadSceneButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<GameSceneManager> sceneManager;

protected:
    void OnSubmit() override;
};

}  // namespace UI
