#pragma once

#include "engine/core/Handle.h"
#include "game/screens/ButtonBase.h"

class GameSceneManager;

namespace UI {

// Goes on to the level to play now, after an interstitial unless debug mode or the switch that
// skips end-of-level ads says otherwise.
class LoadCurrentLevelButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<GameSceneManager> sceneManager;

    // Loads the current level at once, with no advertisement.
    void NextLevel();

protected:
    void OnSubmit() override;
};

}  // namespace UI
