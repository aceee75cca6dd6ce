/*
 * Turns a press on the object into a catch attempt judged by catchReady_, the flag the level's
 * animation switches on and off. The attempt goes two ways: as a trigger to the object's own
 * animator and as an event to its listeners.
 */
#include "game/mechanics/tap-timing/TimedTapObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/PressRouter.h"
#include "engine/physics/Collider.h"
#include "game/level-flow/answers/PointerOverUICheck.h"

void TimedTapObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TimedTapObject, Engine::Component>("TimedTapObject")
        .Field("catchAnimator", &TimedTapObject::catchAnimator)
        .Method("SetCatchReady", &TimedTapObject::SetCatchReady)
        .Method("SetCatchUnready", &TimedTapObject::SetCatchUnready);
}

void TimedTapObject::OnCreate() {
    Engine::PressRouter::Of(GetWorld());  // presses reach colliders only through the router
}

void TimedTapObject::OnStart() {
    if (GetComponent<Engine::Collider>() == nullptr) {
        Engine::Log::Error("TimedTapObject has no 2D collider on its object: it is never pressed",
                           Object().Name());
    }
}

void TimedTapObject::OnPressBegin() {
    if (PointerOverUICheck::IsPointerOverUIObject(GetWorld())) {
        return;
    }
    // The animator is optional: without it the event is still raised.
    if (Engine::Animator* animator = catchAnimator.Get()) {
        animator->SetTrigger(catchReady_ ? CATCH_SUCCESS_TRIGGER : CATCH_FAIL_TRIGGER);
    }
    // A press leaves the flag as it is, so further presses count as in time until SetCatchUnready.
    OnCatchAttempted.Raise(catchReady_);
}
