/*
 * Submits an answer whenever a detector area reports a counted arrival. The start step subscribes
 * to the detector; after that each report passes the selection gate and the layer mask before it
 * is compared with the targets. No arrival is remembered here, so repeated arrivals submit
 * repeatedly.
 */
#include "game/level-flow/answers/CollisionPuzzleAnswer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/level-flow/answers/TriggerDetector.h"

void CollisionPuzzleAnswer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CollisionPuzzleAnswer, PuzzleAnswer>("CollisionPuzzleAnswer")
        .Field("detector", &CollisionPuzzleAnswer::detector)
        .Field("validTargets", &CollisionPuzzleAnswer::validTargets)
        .Field("detectionLayer", &CollisionPuzzleAnswer::detectionLayer)
        .Field("touchSelectable", &CollisionPuzzleAnswer::touchSelectable)
        .Field("onlyCheckWhenSelected", &CollisionPuzzleAnswer::onlyCheckWhenSelected);
}

bool CollisionPuzzleAnswer::Listening() const {
    if (!onlyCheckWhenSelected) {
        return true;
    }
    const Engine::TouchSelectable* gate = touchSelectable.Get();
    // When the gate is required but missing, nothing counts.
    return gate != nullptr && gate->IsSelected();
}

void CollisionPuzzleAnswer::OnStart() {
    TriggerDetector* area = detector.Get();
    if (area == nullptr) {
        Engine::Log::Error("CollisionPuzzleAnswer has no detector: it is never submitted", Object().Name());
        return;
    }
    area->OnTriggerEntered.Subscribe(this, &CollisionPuzzleAnswer::Entered);
}

void CollisionPuzzleAnswer::Entered(TriggerDetector& /*area*/, Engine::Collider& other) {
    const Engine::SceneObject& arriving = other.Object();
    // An arrival filtered out here submits nothing at all, which differs from a wrong answer.
    if (!Listening() || !Engine::LayerMask::Contains(detectionLayer, arriving.Layer())) {
        return;
    }
    // Targets match by object identity, not by tag or name. With an empty list every counted
    // arrival submits as wrong.
    const bool valid = std::any_of(
        validTargets.begin(), validTargets.end(),
        [&arriving](const Engine::Handle<Engine::SceneObject>& target) { return target == &arriving; });
    SubmitAnswer(valid);
}
