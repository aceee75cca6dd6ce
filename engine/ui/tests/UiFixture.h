/*
 * Gives UI tests a world with a screen of known size, builders for canvases, elements and images,
 * and a one-finger touch. The builders lay elements out at once, so rectangles can be read without
 * a step, while the touch helpers step the world so that its input phase handles each event.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"

namespace Engine::Testing {

// A test world with a screen and helpers to build canvases and elements and to touch the screen.
class UiFixture : public ::testing::Test {
protected:
    // The members below are already bound when this body runs, and a derived fixture's members are
    // created afterwards, so canvases made there find the screen size set.
    explicit UiFixture(Vector2 screen = {1080.0f, 1920.0f}) { input.SetScreenSize(screen); }

    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    // The defaults equal those of UiElement, so a test names only the values that differ.
    struct Placement {
        Vector2 anchorMin{0.5f, 0.5f};
        Vector2 anchorMax{0.5f, 0.5f};
        Vector2 position{};
        Vector2 size{100.0f, 100.0f};
        Vector2 pivot{0.5f, 0.5f};
    };

    UiElement& MakeElement(const std::string& name, Component& parent, const Placement& placement) {
        SceneObject& object = world.CreateObject(name, &parent.GetTransform());
        UiElement& element = object.AddComponent<UiElement>();
        element.anchorMin = placement.anchorMin;
        element.anchorMax = placement.anchorMax;
        element.anchoredPosition = placement.position;
        element.sizeDelta = placement.size;
        element.pivot = placement.pivot;
        // Writing the fields does not lay anything out, hence the explicit call.
        element.UpdateLayout();
        return element;
    }

    // An image element centred at `position` (canvas units from the parent's centre).
    Image& MakeImage(const std::string& name, Component& parent, Vector2 position,
                     Vector2 size = {200.0f, 100.0f}) {
        return MakeElement(name, parent, {.position = position, .size = size}).Object().AddComponent<Image>();
    }

    void Press(Vector2 screen) {
        input.PointerDown(0, screen);
        test.Step();
    }
    void Move(Vector2 screen) {
        input.PointerMove(0, screen);
        test.Step();
    }
    void Release(Vector2 screen) {
        input.PointerUp(0, screen);
        test.Step();
    }
    // Takes two steps, so the press and the release are handled in separate input phases.
    void Tap(Vector2 screen) {
        Press(screen);
        Release(screen);
    }

    // The order matters: world comes from test, and input and ui are looked up in world.
    TestWorld test;
    World& world = test.GetWorld();
    Input& input = Input::Of(world);
    UiSystem& ui = UiSystem::Of(world);
};

inline void ExpectRect(const Rect& actual, const Rect& expected) {
    // The tolerance of 0.001 absorbs float rounding from the layout arithmetic.
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace Engine::Testing
