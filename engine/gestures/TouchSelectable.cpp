/*
 * Records which finger holds the object, -1 meaning none, and raises an event only when that
 * changes.
 */
#include "engine/gestures/TouchSelectable.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/PressRouter.h"

namespace Engine {

void TouchSelectable::RegisterType(TypeRegistry& registry) {
    registry.Register<TouchSelectable, Component>("TouchSelectable")
        .Method("Deselect", &TouchSelectable::Deselect);
}

void TouchSelectable::OnCreate() {
    PressRouter::Of(GetWorld());
}

void TouchSelectable::Select(int fingerId, Vector2 screenPosition) {
    if (IsSelected()) {
        return;
    }
    // Both fields are set before the event, so an OnSelected listener already sees IsSelected true
    // and the new PressPosition.
    fingerId_ = fingerId;
    pressPosition_ = screenPosition;
    OnSelected.Raise();
}

void TouchSelectable::Deselect() {
    if (!IsSelected()) {
        return;
    }
    fingerId_ = -1;
    OnDeselected.Raise();
}

}  // namespace Engine
