/*
 * Connects a level's outcome to an animator. OnStart subscribes to the injected manager's
 * completed and failed events, and each handler sets the trigger named in the matching field.
 */
#include "game/level-flow/LevelEventsAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/MiniGameManager.h"

void LevelEventsAnimator::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LevelEventsAnimator, Engine::Component>("LevelEventsAnimator")
        .Field("animator", &LevelEventsAnimator::animator)
        .Field("successTrigger", &LevelEventsAnimator::successTrigger)
        .Field("failTrigger", &LevelEventsAnimator::failTrigger)
        .Injected("gameManager", &LevelEventsAnimator::gameManager);
}

void LevelEventsAnimator::OnStart() {
    // The handle has to be filled before OnStart: without a manager the error is logged and
    // nothing is subscribed, with no later attempt.
    MiniGameManager* manager = gameManager.Get();
    if (manager == nullptr) {
        Engine::Log::Error("LevelEventsAnimator has no level manager", Object().Name());
        return;
    }
    manager->OnLevelCompleted.Subscribe(this, &LevelEventsAnimator::Succeeded);
    manager->OnLevelFailed.Subscribe(this, &LevelEventsAnimator::Failed);
}

void LevelEventsAnimator::Succeeded() {
    // The animator is looked up at each event, so an empty handle just skips the trigger.
    if (Engine::Animator* target = animator.Get()) {
        target->SetTrigger(successTrigger);
    }
}

void LevelEventsAnimator::Failed() {
    if (Engine::Animator* target = animator.Get()) {
        target->SetTrigger(failTrigger);
    }
}
