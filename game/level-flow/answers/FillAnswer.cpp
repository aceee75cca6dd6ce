/*
 * Fills a progress value over time once every zone in a list is occupied, then submits. Stay
 * reports from the zones drive the check, and a tween carries the progress from there without
 * further reports. The running tween and the submitted flag together keep later reports from
 * starting a second timer.
 */
#include "game/level-flow/answers/FillAnswer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TweenSystem.h"
#include "game/level-flow/answers/TriggerDetector.h"

void FillAnswer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<FillAnswer, PuzzleAnswer>("FillAnswer")
        .Field("detectors", &FillAnswer::detectors)
        .Field("submited", &FillAnswer::submited)
        .Field("allColliding", &FillAnswer::allColliding)
        .Field("detectionLayer", &FillAnswer::detectionLayer)
        .Field("limitTimeColliding", &FillAnswer::limitTimeColliding);
}

void FillAnswer::OnStart() {
    for (const Engine::Handle<TriggerDetector>& handle : detectors) {
        if (TriggerDetector* zone = handle.Get()) {
            zone->OnTriggerStayed.Subscribe(this, &FillAnswer::Stayed);
        } else {
            Engine::Log::Error("FillAnswer: a zone of its list is missing, so it can never be filled",
                               Object().Name());
        }
    }
}

void FillAnswer::Stayed(TriggerDetector& /*zone*/, Engine::Collider& other) {
    // The layer test covers the reporting object alone; the zones' own flags are taken as they
    // are.
    if (!Engine::LayerMask::Contains(detectionLayer, other.Object().Layer()) || !AllZonesOccupied()) {
        return;  // nothing resets: a running timer keeps running
    }
    allColliding = true;
    if (submited || timerTween.IsRunning()) {
        return;
    }
    StartTimer();
}

// A missing zone makes the result false for good. An empty list gives true, but then no zone
// exists to send the report that asks.
bool FillAnswer::AllZonesOccupied() const {
    bool all = true;
    for (const Engine::Handle<TriggerDetector>& handle : detectors) {
        const TriggerDetector* zone = handle.Get();
        all = all && zone != nullptr && zone->colliding;
    }
    return all;
}

// The tween starts from the current progress and ends at 1. With the default 3 seconds, zones that
// fill at second 10 and empty at 11 still lead to a submission at about 13.
void FillAnswer::StartTimer() {
    timerTween =
        Engine::TweenSystem::Of(GetWorld())
            .Float(
                *this, [this] { return NormalizedProgress(); },
                [this](float progress) { SetNormalizedProgress(progress); }, 1.0f, limitTimeColliding)
            .OnUpdate([this] { OnProgressed.Raise(); })
            .OnComplete([this] {
                SubmitAnswer(true);
                timerTween = {};
                // Stay reports go on while the zones are occupied, and with the tween handle
                // cleared this flag alone stops a restart.
                submited = true;
            });
}
