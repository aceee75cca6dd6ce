#pragma once

#include "game/meta/InputDevice.h"

namespace GameInput::Detail {

// The mouse: touching while the primary button is held, at the mouse's position.
class KeyboardInput final : public InputDevice {
public:
    using InputDevice::InputDevice;
    bool IsTTouching() const override;
    Engine::Vector2 TouchScreenPosition() const override;
};

}  // namespace GameInput::Detail
