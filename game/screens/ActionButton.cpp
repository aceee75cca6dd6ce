/*
 * Passes a press on to the two kinds of outside action, skipping either when nothing is attached,
 * so a button without actions does nothing.
 */
#include "game/screens/ActionButton.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace UI {

void ActionButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ActionButton, ButtonBase>("ActionButton")
        .Field("OnSubmitted", &ActionButton::OnSubmitted);
}

void ActionButton::OnSubmit() {
    if (OnSubmitted.HasCalls()) {
        OnSubmitted.Invoke();
    }
    if (OnButtonSubmitted.HasSubscribers()) {
        OnButtonSubmitted.Raise(*this);
    }
}

}  // namespace UI
