#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsFwd.h"

// Turns each new touch into an upward push on a 2D body: in the frame the first touch begins, the
// force (0, jumpForceY) for the coming physics step. Only the first touch is looked at, so a held
// touch gives one jump and a second finger gives none.
class TouchToJump : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::Body2D> rb;
    float jumpForceY = 600.0f;
    bool canJump = true;

    void SetCanJump(bool _canJump) { canJump = _canJump; }

protected:
    void OnFrame() override;
};
