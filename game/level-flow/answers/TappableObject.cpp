/*
 * Turns the routed press and release of an object into pressed, released and tapped reports. An
 * accepted press stamps the game time after its listeners have run, and the release measures the
 * hold from that stamp. Each release then clears the stamp, whether or not it was reported.
 */
#include "game/level-flow/answers/TappableObject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/PressRouter.h"
#include "engine/physics/Collider.h"
#include "game/level-flow/answers/PointerOverUICheck.h"

void TappableObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TappableObject, Engine::Component>("TappableObject")
        .Field("tapMaxTime", &TappableObject::tapMaxTime)
        .Field("OnTappedEvents", &TappableObject::OnTappedEvents)
        .Field("OnPressedEvents", &TappableObject::OnPressedEvents)
        .Field("tapStartTime", &TappableObject::tapStartTime)
        .Field("Interactable", &TappableObject::Interactable)
        .Method("SetInteractable", &TappableObject::SetInteractable);
}

void TappableObject::OnCreate() {
    Engine::PressRouter::Of(GetWorld());  // presses reach colliders only through the router
}

void TappableObject::OnStart() {
    if (GetComponent<Engine::Collider>() == nullptr) {
        Engine::Log::Error("TappableObject has no 2D collider on its object: it is never pressed",
                           Object().Name());
    }
}

void TappableObject::OnPressBegin() {
    // A refused press returns before the stamp is taken, so tapStartTime keeps its earlier value.
    if (PointerOverUICheck::IsPointerOverUIObject(GetWorld()) || !Interactable) {
        return;
    }
    OnPressed.Raise(*this);
    OnPressedEvents.Invoke();
    tapStartTime = GetWorld().GetTime().GameTime();
}

void TappableObject::OnPressEnd() {
    if (Interactable) {
        OnReleased.Raise(*this);
        // Compared in the field's own precision: a press of exactly tapMaxTime is no tap.
        const auto elapsed = static_cast<float>(GetWorld().GetTime().GameTime() - tapStartTime);
        // With a limit of 0.4, a press at 10.0 s released at 10.3 s is a tap; released at 10.4 s
        // it is not.
        if (elapsed < tapMaxTime) {
            OnTapped.Raise(*this);
            OnTappedEvents.Invoke();
        }
    }
    // Cleared even when the object was made non-interactable mid-press, so no old stamp outlives
    // its press.
    tapStartTime = 0.0;
}
