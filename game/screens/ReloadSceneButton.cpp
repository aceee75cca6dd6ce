#include "game/screens/ReloadSceneButton.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/GameSceneManager.h"

namespace UI {
namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<ReloadSceneButton, ButtonBase>("ReloadSceneButton")
                             .Injected("sceneManager", &ReloadSceneButton::sceneManager);

}  // namespace

void ReloadSceneButton::OnSubmit() {
    if (GameSceneManager* manager = sceneManager.Get()) {
        manager->ReloadScene();
    }
}

}  // namespace UI
