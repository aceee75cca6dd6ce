/*
 * Judges each press on the tappable object against a window held in expectingTap. A press inside
 * the window counts towards numberOfTaps, and one outside it is a miss handled by TryLose. Once
 * playing is false, through the last tap or a miss with canFail on, further presses are ignored.
 */
#include "game/mechanics/tap-timing/RythmObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/answers/TappableObject.h"

namespace InGame::Rythm {

void RythmObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<RythmObject, Engine::Component>("RythmObject")
        .Field("rythmAnimator", &RythmObject::rythmAnimator)
        .Field("numberOfTaps", &RythmObject::numberOfTaps)
        .Field("tappableObject", &RythmObject::tappableObject)
        .Field("canFail", &RythmObject::canFail)
        .Field("expectingTap", &RythmObject::expectingTap)
        .Field("tapCount", &RythmObject::tapCount)
        .Field("playing", &RythmObject::playing)
        .Method("StartExpecting", &RythmObject::StartExpecting)
        .Method("StopExpecting", &RythmObject::StopExpecting)
        .Method("Stop", &RythmObject::Stop);
}

void RythmObject::OnStart() {
    if (TappableObject* tappable = tappableObject.Get()) {
        tappable->OnPressed.Subscribe<RythmObject>(this, &RythmObject::OnTapped);
    } else {
        Engine::Log::Error("RythmObject has no tappableObject: no press ever counts", Object().Name());
    }
}

void RythmObject::Fire(const char* trigger) {
    if (Engine::Animator* animator = rythmAnimator.Get()) {
        animator->SetTrigger(trigger);
    }
}

void RythmObject::OnTapped(TappableObject& /*tappable*/) {
    if (!playing) {
        return;
    }
    if (!expectingTap) {
        Fire(MISSED_TRIGGER);
        TryLose();
        return;
    }
    // Closing the window here makes a second press in it a miss, not another count.
    expectingTap = false;  // one press per window
    ++tapCount;
    // With numberOfTaps 3, presses 1 and 2 raise OnProgressed alone; press 3 raises it too, then
    // OnTapCountCompleted.
    if (tapCount == numberOfTaps) {
        OnProgressed.Raise(*this);
        // Cleared before the completion event, so its listeners already find the object stopped.
        playing = false;
        OnTapCountCompleted.Raise(*this);
        Fire(WIN_TRIGGER);
    } else {
        Fire(PROGRESS_TRIGGER);
        OnProgressed.Raise(*this);
    }
}

void RythmObject::TryLose() {
    OnFailed.Raise(*this);
    Fire(LOSE_TRIGGER);
    // With canFail off, play goes on after a miss and tapCount keeps its value, so earlier taps
    // are not lost.
    if (canFail) {
        playing = false;
    }
}

}  // namespace InGame::Rythm
