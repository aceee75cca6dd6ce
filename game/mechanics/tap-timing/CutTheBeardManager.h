#pragma once

#include "engine/core/Handle.h"
#include "game/level-flow/MiniGameManager.h"

namespace InGame::CTB {

class BeardObject;

// The manager of a cut-the-beard level: every counted tap is progress, every completed stage a
// correct sound, and the last stage wins.
class CutTheBeardManager : public MiniGameManager {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<BeardObject> beard;

protected:
    void OnStart() override;

private:
    void Progressed();
};

}  // namespace InGame::CTB
