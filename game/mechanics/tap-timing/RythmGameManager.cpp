/*
 * Translates the rhythm object's three events into level progress, a win or a loss. OnStart takes
 * the progress target from the object and subscribes; without an object it logs an error and
 * leaves the level unwired.
 */
#include "game/mechanics/tap-timing/RythmGameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/tap-timing/RythmObject.h"

namespace InGame::Rythm {

void RythmGameManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<RythmGameManager, MiniGameManager>("RythmGameManager")
        .Field("rythmObject", &RythmGameManager::rythmObject)
        .Field("canDie", &RythmGameManager::canDie);
}

void RythmGameManager::OnStart() {
    RythmObject* object = rythmObject.Get();
    if (object == nullptr) {
        Engine::Log::Error("RythmGameManager has no rythmObject: the level cannot be played",
                           Object().Name());
        return;
    }
    TargetProgress = object->TargetTaps();
    object->OnProgressed.Subscribe<RythmGameManager>(this, &RythmGameManager::Progressed);
    object->OnTapCountCompleted.Subscribe<RythmGameManager>(this, &RythmGameManager::Completed);
    object->OnFailed.Subscribe<RythmGameManager>(this, &RythmGameManager::Failed);
}

void RythmGameManager::Progressed(RythmObject& /*object*/) {
    PlayCorrectFX();
    // On the final press the object raises OnProgressed before OnTapCountCompleted, so this point
    // is added before Win.
    SetProgress(Progress() + 1.0f);
}

void RythmGameManager::Completed(RythmObject& /*object*/) {
    Win();
    PlayCorrectFX();
}

void RythmGameManager::Failed(RythmObject& /*object*/) {
    DoOnWrong();
    // Separate from the object's canFail, which decides whether the object itself stops playing
    // after a miss; this flag only decides whether the level is lost.
    if (canDie) {
        Lose();
    }
}

}  // namespace InGame::Rythm
