#include "game/screens/ActionButton.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace UI {
namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<ActionButton, ButtonBase>("ActionButton")
                             .Field("OnSubmitted", &ActionButton::OnSubmitted);

}  // namespace

void ActionButton::OnSubmit() {
    if (OnSubmitted.HasCalls()) {
        OnSubmitted.Invoke();
    }
    if (OnButtonSubmitted.HasSubscribers()) {
        OnButtonSubmitted.Raise(*this);
    }
}

}  // namespace UI
