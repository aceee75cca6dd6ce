/*
 * Passes a trigger's enter, stay and exit callbacks on as events and keeps a contact flag and a
 * running time. Entering alone changes neither; the first stay report sets both going.
 */
#include "game/level-flow/answers/TriggerDetector.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"

void TriggerDetector::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TriggerDetector, Engine::Component>("TriggerDetector")
        .Field("colliding", &TriggerDetector::colliding)
        .Field("timeColliding", &TriggerDetector::timeColliding);
}

void TriggerDetector::OnTriggerEnter(Engine::Collider& other) {
    OnTriggerEntered.Raise(*this, other);
}

void TriggerDetector::OnTriggerStay(Engine::Collider& other) {
    OnTriggerStayed.Raise(*this, other);
    colliding = true;
    // Runs per collider: two inside add 2/60 s in one step of 1/60 s.
    timeColliding += static_cast<float>(GetWorld().GetTime().DeltaTime());
}

void TriggerDetector::OnTriggerExit(Engine::Collider& other) {
    OnTriggerExited.Raise(*this, other);
    // Even with others still inside: their next stay report sets it again.
    timeColliding = 0.0f;
    colliding = false;
}
