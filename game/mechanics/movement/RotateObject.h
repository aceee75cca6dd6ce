#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/gestures/GesturesFwd.h"
#include "engine/physics/PhysicsFwd.h"

// Turns its object's body as the player drags a handle sideways: one world unit of horizontal drag
// is rotationForce² degrees, and a new drag goes on from the angle where the last one ended.
class RotateObject : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // The handle the player drags.
    Engine::Handle<Engine::TouchSelectable> selectableObj;
    float zeroPoint = 0.0f;
    float rotationForce = 1.0f;
    float angle = 0.0f;
    // The object's own body, found at start.
    Engine::Handle<Engine::Body2D> rb;
    // The handle was held in the frame before.
    bool touched = false;

protected:
    void OnStart() override;
    void OnFrame() override;
};
