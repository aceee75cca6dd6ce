/*
 * Polls the pointer once a frame and turns a fresh press into a force on the linked body, as long
 * as canJump allows it.
 */
#include "game/mechanics/flip-the-bottle/TouchToJump.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"

void TouchToJump::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TouchToJump, Engine::Component>("TouchToJump")
        .Field("rb", &TouchToJump::rb)
        .Field("jumpForceY", &TouchToJump::jumpForceY)
        .Field("canJump", &TouchToJump::canJump)
        .Method("SetCanJump", &TouchToJump::SetCanJump);
}

void TouchToJump::OnFrame() {
    // A press made while canJump is false is dropped, not kept for later.
    if (!canJump || !Engine::Input::Of(GetWorld()).PointerPressedThisFrame()) {
        return;
    }
    if (Engine::Body2D* body = rb.Get()) {
        body->AddForce({0.0f, jumpForceY}, Engine::ForceMode::Force);
    }
}
