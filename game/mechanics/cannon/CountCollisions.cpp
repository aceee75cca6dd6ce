/*
 * Counts what a detector reports on chosen layers and schedules wrong answers once the count
 * reaches a limit. The detector's event drives Entered, which raises the count first and compares
 * it afterwards; the loss comes later, through a delayed call by name to SendLose.
 */
#include "game/mechanics/cannon/CountCollisions.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/level-flow/answers/TriggerDetector.h"

void CountCollisions::RegisterType(Engine::TypeRegistry& registry) {
    // SendLose must stay registered under this name, since Entered schedules it by that string.
    registry.Register<CountCollisions, Engine::Component>("CountCollisions")
        .Field("limitCollision", &CountCollisions::limitCollision)
        .Field("detector", &CountCollisions::detector)
        .Field("answer", &CountCollisions::answer)
        .Field("detectionLayer", &CountCollisions::detectionLayer)
        .Field("countTriggered", &CountCollisions::countTriggered)
        .Method("SendLose", &CountCollisions::SendLose);
}

void CountCollisions::OnStart() {
    TriggerDetector* area = detector.Get();
    if (area == nullptr) {
        Engine::Log::Error("CountCollisions has no area (detector) to count", Object().Name());
        return;
    }
    area->OnTriggerEntered.Subscribe(this, &CountCollisions::Entered);
}

// Objects outside the layers do not count, but after the limit every entry sends one more loss.
void CountCollisions::Entered(TriggerDetector& /*area*/, Engine::Collider& other) {
    if (Engine::LayerMask::Contains(detectionLayer, other.Object().Layer())) {
        ++countTriggered;
    }
    // With a limit of 2, the second counted entry makes the count 2 and already schedules a loss.
    // A limit of 0 is met by the first entry, counted or not.
    if (const FillAnswer* fill = answer.Get(); fill != nullptr && countTriggered >= limitCollision) {
        CallByNameLater("SendLose", fill->limitTimeColliding + kGrace);
    }
}

void CountCollisions::SendLose() {
    if (FillAnswer* fill = answer.Get()) {
        fill->SubmitAnswer(false);
    }
}
