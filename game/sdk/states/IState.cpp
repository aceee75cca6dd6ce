/*
 * Registers the plain state's screen field and hooks by name, and switches that screen for the
 * hooks.
 */
#include "game/sdk/states/IState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Kavora {

void IState<>::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<IState<>, Engine::Component>("IState")
        .Field("guiMain", &IState<>::guiMain)
        .Method("onSuspend", &IState<>::onSuspend)
        .Method("onResume", &IState<>::onResume)
        .Method("onEnter", &IState<>::onEnter)
        .Method("onExit", &IState<>::onExit);
}

void IState<>::ShowScreen(bool shown) {
    // An unset or destroyed screen reads as null, and the hook then changes nothing.
    if (Engine::SceneObject* screen = guiMain.Get()) {
        screen->SetActive(shown);
    }
}

}  // namespace Kavora
