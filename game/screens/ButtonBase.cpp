/*
 * Both input paths drop their event data and end in the same OnSubmit(), so a subclass writes its
 * action once for clicks and submit events.
 */
#include "game/screens/ButtonBase.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace UI {

void ButtonBase::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ButtonBase, Engine::Selectable>("ButtonBase").Method("Submit", &ButtonBase::Submit);
}

void ButtonBase::OnSubmitEvent(const Engine::SubmitEventData& /*eventData*/) {
    if (IsInteractable()) {
        OnSubmit();
    }
}

void ButtonBase::OnPointerClick(const Engine::PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        OnSubmit();
    }
}

}  // namespace UI
