#include "game/screens/LoadSceneButton.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace UI {
namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<LoadSceneButton, ButtonBase>("LoadSceneButton")
                             .Field("sceneToLoad", &LoadSceneButton::sceneToLoad);

}  // namespace

void LoadSceneButton::OnSubmit() {
    GetWorld().LoadScene(sceneToLoad);
}

}  // namespace UI
