/*
 * On a press, asks the world to load the scene named in sceneToLoad, which is set as a registered
 * field.
 */
#include "game/screens/LoadSceneButton.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace UI {

void LoadSceneButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LoadSceneButton, ButtonBase>("LoadSceneButton")
        .Field("sceneToLoad", &LoadSceneButton::sceneToLoad);
}

void LoadSceneButton::OnSubmit() {
    GetWorld().LoadScene(sceneToLoad);
}

}  // namespace UI
