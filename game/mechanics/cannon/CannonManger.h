#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"

class FillAnswer;

namespace InGame {
class Spawner;
}

// The cannon's side of the level: it shows the shots left and, once they have all been fired,
// gives the fill answer the time its zones need; if they are still not all occupied then, the
// answer is submitted as wrong. Put it before the Spawner on the same object, so that it hears the
// first count.
class CannonManger : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::TextLabel> textBullets;
    // The Spawner of the same object, found at start.
    Engine::Handle<InGame::Spawner> spawner;
    Engine::Handle<FillAnswer> fillAnswer;

    void ShowBullets(std::int32_t count);
    void BulletFinished();
    // A wrong submission unless all the zones were occupied together by now.
    void SubmitLose();

protected:
    void OnStart() override;
};
