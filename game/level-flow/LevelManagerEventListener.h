/*
 * Declares a component whose private handlers each invoke one public action list, so that
 * reactions to a level's outcome, wrong answers and progress can be attached without touching the
 * manager's code.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/events/ActionList.h"

class MiniGameManager;

// Forwards the level manager's four events to action lists set in the scene.
class LevelManagerEventListener : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::ActionList<> OnLevelCleared;
    Engine::ActionList<> OnLevelFailed;
    Engine::ActionList<> OnWrongAnswer;
    Engine::ActionList<> OnProgressed;
    Engine::Handle<MiniGameManager> gameManager;

protected:
    void OnStart() override;

private:
    // The handlers carry no arguments; a reaction that needs the progress value has to read it
    // from the manager.
    void Cleared() { OnLevelCleared.Invoke(); }
    void Failed() { OnLevelFailed.Invoke(); }
    void Wrong() { OnWrongAnswer.Invoke(); }
    void Progressed() { OnProgressed.Invoke(); }
};
