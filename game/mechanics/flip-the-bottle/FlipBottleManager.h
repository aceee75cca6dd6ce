#pragma once

#include "engine/core/Handle.h"
#include "game/level-flow/MiniGameManager.h"

namespace InGame::FlipTheBottle {

class BottleObject;

// The manager of a flip-the-bottle level: an upright landing wins, any other landing loses.
class FlipBottleManager : public MiniGameManager {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<BottleObject> bottle;

    // Handler of the bottle's landing.
    void Landed(bool Sucess);

protected:
    void OnStart() override;
};

}  // namespace InGame::FlipTheBottle
