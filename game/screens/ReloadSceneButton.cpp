#include "game/screens/ReloadSceneButton.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/GameSceneManager.h"

namespace UI {

void ReloadSceneButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ReloadSceneButton, ButtonBase>("ReloadSceneButton")
        .Injected("sceneManager", &ReloadSceneButton::sceneManager);
}

void ReloadSceneButton::OnSubmit() {
    if (GameSceneManager* manager = sceneManager.Get()) {
        manager->ReloadScene();
    }
}

}  // namespace UI
