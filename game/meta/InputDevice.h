#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"

namespace GameInput::Detail {

// Where the player's finger is, from one kind of device.
class InputDevice {
public:
    explicit InputDevice(Engine::World& world) : world_(&world) {}
    virtual ~InputDevice() = default;

    virtual bool IsTTouching() const = 0;
    // Screen pixels; (0, 0) when not touching.
    virtual Engine::Vector2 TouchScreenPosition() const = 0;

protected:
    Engine::World& World() const { return *world_; }

private:
    Engine::World* world_;
};

}  // namespace GameInput::Detail
