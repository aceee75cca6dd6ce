/*
 * Turns a control's flags into one selection state, and that state into a tint on its target
 * graphic. The UI system keeps the pointer and selection flags; this code only reads them.
 * ApplyState pushes the result out, so a changed flag or colour shows only once it has run.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Selectable::RegisterType(TypeRegistry& registry) {
    registry.Register<Selectable, Component>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("selectedColor", &Selectable::selectedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Method("SetInteractable", &Selectable::SetInteractable)
        .Method("Select", &Selectable::Select);
}

bool Selectable::IsInteractable() const {
    return interactable && UiGroup::InteractableAt(Object());
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    // Retints at once; writing the interactable field directly leaves the old tint until the next
    // ApplyState.
    ApplyState();
}

SelectionState Selectable::CurrentState() const {
    // The order of the tests is the priority. A selected control under the pointer shows Selected,
    // not Highlighted, and a pressed one whose pointer has moved off falls through to Selected or
    // Normal.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (IsPressed()) {
        return SelectionState::Pressed;
    }
    if (selected_) {
        return SelectionState::Selected;
    }
    return pointerInside_ ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::Select() {
    UiSystem::Of(GetWorld()).SetSelected(this);
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* target = targetGraphic.Get()) {
        return target;
    }
    return GetComponent<Graphic>();
}

Color Selectable::TintFor(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Selected:
            return selectedColor;
        case SelectionState::Disabled:
            return disabledColor;
        case SelectionState::Normal:
            break;
    }
    return normalColor;
}

void Selectable::ApplyState() {
    Graphic* target = TargetGraphic();
    // When the target has changed, the graphic tinted last time gets white back; otherwise it
    // would keep this control's tint with nothing here left to clear it.
    if (Graphic* previous = tinted_.Get(); previous != nullptr && previous != target) {
        previous->SetStateTint(Color::White());
    }
    // Remembered even when null, so the next call knows which graphic, if any, carries the tint.
    tinted_ = target;
    if (target != nullptr) {
        // An inactive or disabled control shows its normal tint.
        target->SetStateTint(IsActiveAndEnabled() ? TintFor(CurrentState()) : normalColor);
    }
}

}  // namespace Engine
