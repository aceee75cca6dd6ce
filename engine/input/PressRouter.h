#pragma once

#include <unordered_map>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/core/math/Vector2.h"
#include "engine/gestures/GesturesFwd.h"
#include "engine/physics/PhysicsFwd.h"

namespace Engine {

// Routes pointer presses to colliders in the input phase, after the UI had its turn: a press
// that begins lands on the top-most collider under the pointer (OnPressBegin on every component
// of its object), and its end goes to the same object (OnPressEnd), wherever the finger lifts.
// A collider hears the press even under a button; components that care ask the UI themselves.
// Then each finger that goes down or lifts is handed to the touch-gesture selectables (the
// top-most free one under it), and the drags of the objects held follow their fingers.
class PressRouter final : public System {
public:
    static constexpr int kOrder = 300;

    explicit PressRouter(World& world);
    static PressRouter& Of(World& world);
    int Order() const override { return kOrder; }

    void ProcessInput() override;

    // The top-most collider under a screen position, through the main camera; nullptr when none.
    Collider* ColliderAt(Vector2 screenPosition) const;
    // The selectable a finger going down there picks up: the top-most one, among the colliders
    // under the point, that is active, enabled and free (a ball held in a pouch does not hide
    // the pouch).
    TouchSelectable* SelectableAt(Vector2 screenPosition) const;

private:
    void RoutePress();
    void RouteGestures();
    void FollowFingers();

    World& world_;
    Handle<SceneObject> pressed_;
    std::unordered_map<int, Handle<SceneObject>> fingers_;
};

}  // namespace Engine
