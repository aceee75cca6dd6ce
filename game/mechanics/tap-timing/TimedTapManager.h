#pragma once

#include "engine/core/Handle.h"
#include "game/level-flow/MiniGameManager.h"

class TimedTapObject;

namespace InGame::TimedTap {

// The manager of a timed-tap level: a press in time wins; a press at another moment is a wrong
// answer, and loses the level only when `canLose` is on (otherwise the player tries again).
class TimedTapManager : public MiniGameManager {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<TimedTapObject> tapObject;
    bool canLose = false;

    // Handler of the object's catch attempts.
    void OnCatchAttempted(bool inTime);

protected:
    void OnStart() override;

private:
    void StopListening();
};

}  // namespace InGame::TimedTap
