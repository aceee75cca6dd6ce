#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "game/meta/InputDevice.h"

namespace GameInput {

// Is the screen being touched, and where: the one question game code asks about the finger.
// Before its first frame it makes a touch device, whatever the platform.
class InputManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    bool IsTouching() const;
    Engine::Vector2 TouchScreenPosition() const;

protected:
    void OnStart() override;

private:
    std::unique_ptr<Detail::InputDevice> input;
};

}  // namespace GameInput
