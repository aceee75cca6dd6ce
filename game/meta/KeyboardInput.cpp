/*
 * Maps the held pointer of the world's input to the touch queries, reading it afresh on each call
 * and storing nothing.
 */
#include "game/meta/KeyboardInput.h"

#include "engine/input/Input.h"

namespace GameInput::Detail {

bool KeyboardInput::IsTTouching() const {
    return Engine::Input::Of(World()).PointerHeld();
}

Engine::Vector2 KeyboardInput::TouchScreenPosition() const {
    const Engine::Input& input = Engine::Input::Of(World());
    return input.PointerHeld() ? input.PointerPosition() : Engine::Vector2{};
}

}  // namespace GameInput::Detail
