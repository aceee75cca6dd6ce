/*
 * Spins the bottle through its physics body and turns the first floor contact into a single
 * landing result. OnStart subscribes to both detectors and looks up the animator and body, while
 * OnFrame applies rotationAngle on each frame. Whichever detector reports the floor first raises
 * OnLandedSucessful, zeroes the spin and unsubscribes both, so the other can't report a second
 * landing.
 */
#include "game/mechanics/flip-the-bottle/BottleObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Body2D.h"
#include "game/level-flow/answers/CollisionDetection.h"
#include "game/mechanics/flip-the-bottle/TouchToJump.h"

namespace InGame::FlipTheBottle {

void BottleObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<BottleObject, Engine::Component>("BottleObject")
        .Field("winArea", &BottleObject::winArea)
        .Field("loseArea", &BottleObject::loseArea)
        .Field("touchManager", &BottleObject::touchManager)
        .Field("rotationAngle", &BottleObject::rotationAngle)
        .Method("StopRotation", &BottleObject::StopRotation);
}

void BottleObject::OnStart() {
    if (CollisionDetection* area = winArea.Get()) {
        area->OnCollided.Subscribe<BottleObject>(this, &BottleObject::OnWinAreaCollided);
    }
    if (CollisionDetection* area = loseArea.Get()) {
        area->OnCollided.Subscribe<BottleObject>(this, &BottleObject::OnLoseAreaCollided);
    }
    // A missing detector is reported but doesn't stop the setup: the bottle still spins, and the
    // other detector can still decide the landing.
    if (winArea == nullptr || loseArea == nullptr) {
        Engine::Log::Error("BottleObject lacks its winArea or loseArea: that landing is never seen",
                           Object().Name());
    }
    bottleAnimator = GetComponent<Engine::Animator>();
    if (Engine::Animator* animator = bottleAnimator.Get()) {
        // The animator stays off during play; only an upright landing turns it on again.
        animator->SetEnabled(false);
    }
    rb = GetComponent<Engine::Body2D>();
    if (rb == nullptr) {
        Engine::Log::Error("BottleObject has no Body2D on its object: it neither spins nor jumps",
                           Object().Name());
    }
}

// The body is turned by a rotation step of the physics, so it spins at a constant rate whatever
// it touches; with no spin the step holds it where it is.
void BottleObject::OnFrame() {
    if (Engine::Body2D* body = rb.Get()) {
        // Scaling by the frame time makes the rate independent of the frame rate: at 180 degrees
        // per second, a frame of 1/60 s adds 3 degrees.
        body->MoveRotation(body->Rotation() +
                           rotationAngle * static_cast<float>(GetWorld().GetTime().DeltaTime()));
    }
}

// Both detectors are released together, whichever one fired, since one landing settles the result.
void BottleObject::StopListening() {
    if (CollisionDetection* area = winArea.Get()) {
        area->OnCollided.Unsubscribe<BottleObject>(this, &BottleObject::OnWinAreaCollided);
    }
    if (CollisionDetection* area = loseArea.Get()) {
        area->OnCollided.Unsubscribe<BottleObject>(this, &BottleObject::OnLoseAreaCollided);
    }
}

void BottleObject::OnWinAreaCollided(const CollisionInfo& info) {
    // Contacts with other tags leave everything as it was, so both detectors keep waiting for the
    // floor.
    if (info.tagCollision != kFloorTag) {
        return;
    }
    OnLandedSucessful.Raise(true);
    rotationAngle = 0.0f;
    StopListening();
    if (Engine::Animator* animator = bottleAnimator.Get()) {
        // OnStart switched the animator off, so it has to be enabled for the win animation to
        // play.
        animator->SetEnabled(true);
        animator->SetBool(kWinBool, true);
    }
}

void BottleObject::OnLoseAreaCollided(const CollisionInfo& info) {
    if (info.tagCollision != kFloorTag) {
        return;
    }
    OnLandedSucessful.Raise(false);
    rotationAngle = 0.0f;
    StopListening();
    // The jump control is optional: without one, the failed landing is still reported and the spin
    // still stops.
    if (TouchToJump* touch = touchManager.Get()) {
        touch->SetCanJump(false);
    }
}

}  // namespace InGame::FlipTheBottle
