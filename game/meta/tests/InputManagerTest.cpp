/*
 * Feeds pointer events into a test world and checks what the input manager and the mouse device
 * report before, during and after the touch.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "game/meta/InputManager.h"
#include "game/meta/KeyboardInput.h"

namespace {

TEST(InputManagerTest, TouchingAndTheFirstTouchPosition) {
    Engine::Testing::TestWorld test;
    auto& manager = test.GetWorld().CreateObject("Input").AddComponent<GameInput::InputManager>();
    test.Step();
    EXPECT_FALSE(manager.IsTouching());
    EXPECT_EQ(manager.TouchScreenPosition(), (Engine::Vector2{0, 0}));

    Engine::Input& input = Engine::Input::Of(test.GetWorld());
    input.PointerDown(3, {100, 200});
    // A second finger at another place must not move the reported position away from the first
    // one.
    input.PointerDown(7, {500, 600});
    test.Step();
    EXPECT_TRUE(manager.IsTouching());
    EXPECT_EQ(manager.TouchScreenPosition(), (Engine::Vector2{100, 200}));

    // Built directly, because the manager only ever creates the touch device.
    const GameInput::Detail::KeyboardInput mouse(test.GetWorld());
    EXPECT_TRUE(mouse.IsTTouching());
    input.PointerUp(3, {100, 200});
    input.PointerUp(7, {500, 600});
    test.Step(2);
    EXPECT_FALSE(manager.IsTouching());
    EXPECT_FALSE(mouse.IsTTouching());
    EXPECT_EQ(mouse.TouchScreenPosition(), (Engine::Vector2{0, 0}));
}

}  // namespace
