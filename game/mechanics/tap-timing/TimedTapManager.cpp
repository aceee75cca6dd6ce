/*
 * Decides a timed-tap level from the attempts its tapObject reports. OnStart subscribes to the
 * object's event, each attempt arrives as true or false, and the subscription ends with the win or
 * loss that settles the level.
 */
#include "game/mechanics/tap-timing/TimedTapManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/tap-timing/TimedTapObject.h"

namespace InGame::TimedTap {

void TimedTapManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TimedTapManager, MiniGameManager>("TimedTapManager")
        .Field("tapObject", &TimedTapManager::tapObject)
        .Field("canLose", &TimedTapManager::canLose);
}

void TimedTapManager::OnStart() {
    if (TimedTapObject* object = tapObject.Get()) {
        object->OnCatchAttempted.Subscribe<TimedTapManager>(this, &TimedTapManager::OnCatchAttempted);
    } else {
        Engine::Log::Error("TimedTapManager has no tapObject: the level cannot be played", Object().Name());
    }
}

void TimedTapManager::StopListening() {
    if (TimedTapObject* object = tapObject.Get()) {
        object->OnCatchAttempted.Unsubscribe<TimedTapManager>(this, &TimedTapManager::OnCatchAttempted);
    }
}

void TimedTapManager::OnCatchAttempted(bool inTime) {
    if (inTime) {
        PlayCorrectFX();
        StopListening();
        Win();
        return;
    }
    // With canLose off the subscription stays, so attempts of false, false, true give two wrong
    // answers and then the win.
    DoOnWrong();
    if (canLose) {
        Lose();
        StopListening();
    }
}

}  // namespace InGame::TimedTap
