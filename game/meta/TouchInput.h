#pragma once

#include "game/meta/InputDevice.h"

namespace GameInput::Detail {

// The touch screen: touching while at least one finger is down, at the first touch's position.
class TouchInput final : public InputDevice {
public:
    using InputDevice::InputDevice;
    bool IsTTouching() const override;
    Engine::Vector2 TouchScreenPosition() const override;
};

}  // namespace GameInput::Detail
