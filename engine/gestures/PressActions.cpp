/*
 * Turns the press hooks into two action lists, with held_ remembering whether a begun press was
 * accepted. Lift and deactivation both go through Release, so an accepted press is let go once.
 */
#include "engine/gestures/PressActions.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/PressRouter.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void PressActions::RegisterType(TypeRegistry& registry) {
    registry.Register<PressActions, Component>("PressActions")
        .Field("onPressBegin", &PressActions::onPressBegin)
        .Field("onPressEnd", &PressActions::onPressEnd);
}

// Presses reach colliders through the press router, made here if nothing made it yet.
void PressActions::OnCreate() {
    PressRouter::Of(GetWorld());
}

void PressActions::OnPressBegin() {
    if (held_ || UiSystem::Of(GetWorld()).IsPointerOverUi()) {
        return;
    }
    held_ = true;
    onPressBegin.Invoke();
}

void PressActions::OnPressEnd() {
    Release();
}

void PressActions::OnDeactivate() {
    Release();
}

void PressActions::Release() {
    if (!held_) {
        return;
    }
    // Cleared before the list runs, so an action that deactivates this control does not run the
    // list again.
    held_ = false;
    onPressEnd.Invoke();
}

}  // namespace Engine
