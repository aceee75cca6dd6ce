/*
 * Derives touching from the number of touches and the position from the primary touch, reading the
 * world's input on each call.
 */
#include "game/meta/TouchInput.h"

#include "engine/input/Input.h"

namespace GameInput::Detail {

bool TouchInput::IsTTouching() const {
    return Engine::Input::Of(World()).TouchCount() > 0;
}

Engine::Vector2 TouchInput::TouchScreenPosition() const {
    const auto touch = Engine::Input::Of(World()).PrimaryTouch();
    return touch ? touch->position : Engine::Vector2{};
}

}  // namespace GameInput::Detail
