#pragma once

#include "engine/core/Handle.h"
#include "game/level-flow/MiniGameManager.h"

namespace InGame::Rythm {

class RythmObject;

// The manager of a rhythm level: every counted press is progress and a correct sound, all of
// them win, and a miss is a wrong answer that loses the level unless `canDie` is off.
class RythmGameManager : public MiniGameManager {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<RythmObject> rythmObject;
    // A miss loses the level.
    bool canDie = true;

protected:
    void OnStart() override;

private:
    void Progressed(RythmObject& object);
    void Completed(RythmObject& object);
    void Failed(RythmObject& object);
};

}  // namespace InGame::Rythm
