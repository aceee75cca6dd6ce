/*
 * Judges where a dragged object is dropped by following the spots its trigger area touches. Enter
 * and exit reports keep the draggable's anchor up to date, and the release report compares that
 * anchor with the target. The anchor lives in the draggable, so its glide and this verdict read
 * the same value.
 */
#include "game/level-flow/answers/DraggablePuzzleAnswer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/level-flow/answers/DraggableObject.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/meta/AudioManager.h"

void DraggablePuzzleAnswer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<DraggablePuzzleAnswer, PuzzleAnswer>("DraggablePuzzleAnswer")
        .Field("draggable", &DraggablePuzzleAnswer::draggable)
        .Field("detector", &DraggablePuzzleAnswer::detector)
        .Field("target", &DraggablePuzzleAnswer::target)
        .Field("candidateTargets", &DraggablePuzzleAnswer::candidateTargets)
        .Injected("audioManager", &DraggablePuzzleAnswer::audioManager);
}

void DraggablePuzzleAnswer::OnStart() {
    DraggableObject* dragged = draggable.Get();
    TriggerDetector* area = detector.Get();
    // Both parts are checked before any subscription, so a half-wired answer reacts to nothing.
    if (dragged == nullptr || area == nullptr) {
        Engine::Log::Error(
            "DraggablePuzzleAnswer needs its draggable object and its detector: it is never submitted",
            Object().Name());
        return;
    }
    dragged->OnReleased.Subscribe(this, &DraggablePuzzleAnswer::Released);
    area->OnTriggerEntered.Subscribe(this, &DraggablePuzzleAnswer::Entered);
    area->OnTriggerExited.Subscribe(this, &DraggablePuzzleAnswer::Exited);
}

bool DraggablePuzzleAnswer::IsSpot(const Engine::SceneObject& object) const {
    // The target counts as a spot even when it is not listed among the candidates.
    if (target == &object) {
        return true;
    }
    return std::any_of(
        candidateTargets.begin(), candidateTargets.end(),
        [&object](const Engine::Handle<Engine::SceneObject>& spot) { return spot == &object; });
}

void DraggablePuzzleAnswer::Entered(TriggerDetector& /*area*/, Engine::Collider& other) {
    DraggableObject* dragged = draggable.Get();
    if (dragged == nullptr || !dragged->BeingDragged) {
        return;  // spots it rests on before the first pick-up do not count
    }
    if (IsSpot(other.Object())) {
        // The latest spot entered wins when several overlap.
        dragged->SetAnchor(&other.Object());
    }
}

void DraggablePuzzleAnswer::Exited(TriggerDetector& /*area*/, Engine::Collider& other) {
    DraggableObject* dragged = draggable.Get();
    // Only leaving the present anchor clears it. Moving from spot A onto an overlapping spot B
    // sets B first; the later exit from A finds B as the anchor and changes nothing.
    if (dragged != nullptr && dragged->Anchor() == &other.Object()) {
        dragged->SetAnchor(nullptr);
    }
}

void DraggablePuzzleAnswer::Released(DraggableObject& released) {
    const Engine::SceneObject* anchor = released.Anchor();
    // The null check keeps a missing anchor from being matched against an unset target.
    if (anchor != nullptr && target == anchor) {
        SubmitAnswer(true);
        return;
    }
    if (Audio::AudioManager* audio = audioManager.Get()) {
        audio->PlayWrongSFX();
    }
    SubmitAnswer(false);
}

void DraggablePuzzleAnswer::AnimateWrong() {
    // The base reaction plays the animation trigger and the wrong actions before the anchor is
    // reset.
    PuzzleAnswer::AnimateWrong();
    if (DraggableObject* dragged = draggable.Get()) {
        dragged->ResetAnchor();
    }
}
