/*
 * Submits a right answer whenever the linked tappable object reports a tap. The link is read once,
 * at start, so assigning another object afterwards does not move the subscription.
 */
#include "game/level-flow/answers/TappedPuzzleAnswer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/answers/TappableObject.h"

void TappedPuzzleAnswer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TappedPuzzleAnswer, PuzzleAnswer>("TappedPuzzleAnswer")
        .Field("tappableObject", &TappedPuzzleAnswer::tappableObject);
}

void TappedPuzzleAnswer::OnStart() {
    TappableObject* tappable = tappableObject.Get();
    if (tappable == nullptr) {
        Engine::Log::Error("TappedPuzzleAnswer has no tappable object: it is never submitted",
                           Object().Name());
        return;
    }
    tappable->OnTapped.Subscribe(this, &TappedPuzzleAnswer::Tapped);
}

void TappedPuzzleAnswer::Tapped(TappableObject& /*tapped*/) {
    // No state is kept between taps, so a second tap submits again.
    SubmitAnswer(true);
}
