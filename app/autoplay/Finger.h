#pragma once

#include <optional>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/tasks/Task.h"

namespace UI {
class ButtonBase;
}

namespace Autoplay {

// One finger on the screen, driven the way a player's would be: pointer events handed to the
// engine's input layer, which routes them to colliders, gesture selectables and UI controls.
// Its gestures are tasks; they wait game time, so a run in a window plays at a watchable pace and
// a headless run repeats frame for frame.
class Finger {
public:
    // The pause before each gesture, as a player looks before touching.
    static constexpr double kLookTime = 0.25;
    // Time taken to carry an object from one spot to another.
    static constexpr double kCarryTime = 0.4;

    explicit Finger(Engine::World& world) : world_(&world) {}
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    bool IsDown() const { return down_; }
    Engine::Vector2 Position() const { return position_; }

    // A finger already down is lifted first.
    void Down(Engine::Vector2 screen);
    // Moves the finger (reported only while it is down).
    void MoveTo(Engine::Vector2 screen);
    // Lifts the finger if it is down (also after a gesture that was stopped midway).
    void Up();

    // The main camera's screen point of a world point; none without a camera.
    std::optional<Engine::Vector2> ScreenOf(Engine::Vector3 world) const;
    // A screen point at which the object's own collider is the top-most one, so that a press
    // there lands on it; none when it cannot be pressed (hidden, off screen, no collider).
    std::optional<Engine::Vector2> PressPointOf(const Engine::SceneObject& object) const;
    // The middle of a button on the screen, when the pointer there reaches it.
    std::optional<Engine::Vector2> PressPointOf(const UI::ButtonBase& button) const;

    // Press and release after one frame on the object. Ends without touching when the object
    // cannot be pressed.
    Engine::Task Tap(Engine::Handle<Engine::SceneObject> object);
    // The same press and release at once, without looking first: for presses whose moment counts
    // (a beat, a catch) and for quick taps in a row.
    Engine::Task QuickTap(Engine::Handle<Engine::SceneObject> object);
    Engine::Task TapButton(Engine::Handle<UI::ButtonBase> button);
    // Picks the object up, carries it so that its position ends on `to`, holds it there a few
    // physics steps and lets go.
    Engine::Task Drag(Engine::Handle<Engine::SceneObject> object, Engine::Vector3 to);
    // Glides the finger (down or not) to a screen point over the given time.
    Engine::Task Glide(Engine::Vector2 to, double seconds);

private:
    // Press and release after one frame at the point; nothing when there is none.
    Engine::Task PressAndRelease(std::optional<Engine::Vector2> point);

    Engine::World* world_;
    bool down_ = false;
    Engine::Vector2 position_{};
};

}  // namespace Autoplay
