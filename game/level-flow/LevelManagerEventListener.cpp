/*
 * Links a level manager's events to fields that can be set per object. OnStart subscribes one
 * handler to each of four manager events: completion, failure, a wrong answer and progress.
 */
#include "game/level-flow/LevelManagerEventListener.h"

#include "engine/core/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/MiniGameManager.h"

void LevelManagerEventListener::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LevelManagerEventListener, Engine::Component>("LevelManagerEventListener")
        .Field("OnLevelCleared", &LevelManagerEventListener::OnLevelCleared)
        .Field("OnLevelFailed", &LevelManagerEventListener::OnLevelFailed)
        .Field("OnWrongAnswer", &LevelManagerEventListener::OnWrongAnswer)
        .Field("OnProgressed", &LevelManagerEventListener::OnProgressed)
        .Injected("gameManager", &LevelManagerEventListener::gameManager);
}

void LevelManagerEventListener::OnStart() {
    // Without a manager the error names the object and no handler is subscribed, so this component
    // then hears nothing from the level.
    MiniGameManager* manager = gameManager.Get();
    if (manager == nullptr) {
        Engine::Log::Error("LevelManagerEventListener has no level manager", Object().Name());
        return;
    }
    // The names differ between the two sides: the manager's OnLevelCompleted pairs with
    // OnLevelCleared here, and OnProgressUpdated with OnProgressed.
    manager->OnLevelCompleted.Subscribe(this, &LevelManagerEventListener::Cleared);
    manager->OnLevelFailed.Subscribe(this, &LevelManagerEventListener::Failed);
    manager->OnWrongAnswer.Subscribe(this, &LevelManagerEventListener::Wrong);
    manager->OnProgressUpdated.Subscribe(this, &LevelManagerEventListener::Progressed);
}
