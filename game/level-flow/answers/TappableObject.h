#pragma once

#include "engine/core/Component.h"
#include "engine/core/events/ActionList.h"
#include "engine/core/events/Event.h"

// Press, release and tap (a short press) on an object with a 2D collider, from the engine's
// press routing. Presses that begin over the user interface are ignored, but their release is
// still reported (never as a tap).
class TappableObject : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Event<TappableObject&> OnPressed;
    Engine::Event<TappableObject&> OnReleased;
    Engine::Event<TappableObject&> OnTapped;
    // Longest press (seconds of game time) that still counts as a tap; the press must be
    // strictly shorter.
    float tapMaxTime = 0.4f;
    Engine::ActionList<> OnTappedEvents;
    Engine::ActionList<> OnPressedEvents;
    // Game time at which the current press started; 0 when there is none. Kept in double so that
    // a long session does not blur the tap length.
    double tapStartTime = 0.0;
    // Presses are ignored while false.
    bool Interactable = true;

    void SetInteractable(bool interactable) { Interactable = interactable; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPressBegin() override;
    void OnPressEnd() override;
};
