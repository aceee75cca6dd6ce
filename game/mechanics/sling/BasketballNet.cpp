/*
 * Runs a throw-and-catch loop around a SlingShot. The frame update reads the sling's hold state
 * and positions, draws the net line, switches the resting picture and, while the pouch is held,
 * keeps restarting a delayed task that turns the hoop back on after the aim ends. Catching is
 * driven separately by a trigger event, which puts the ball back under the pouch. That parenting
 * links the parts: MakeShot detaches the ball, the catch attaches it, and the frame update enables
 * the drag handle from the pouch's child count.
 */
#include "game/mechanics/sling/BasketballNet.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/mechanics/sling/SlingShot.h"

namespace {

// How far past the pouch the stretched net reaches, as a share of the pull.
constexpr float kNetOvershoot = 0.3f;

void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* found = object.Get()) {
        found->SetActive(active);
    }
}

}  // namespace

void BasketballNet::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<BasketballNet, Engine::Component>("BasketballNet")
        .Field("netLine", &BasketballNet::netLine)
        .Field("sling", &BasketballNet::sling)
        .Field("hoopCollider", &BasketballNet::hoopCollider)
        .Field("hookpVisualSprite", &BasketballNet::hookpVisualSprite)
        .Field("inNetDetector", &BasketballNet::inNetDetector)
        .Field("originPositionDragHandler", &BasketballNet::originPositionDragHandler);
}

// Null when either the sling or its drag handle does not resolve, so callers test one pointer for
// both.
Engine::SceneObject* BasketballNet::Pouch() const {
    const SlingShot* shooter = sling.Get();
    return shooter != nullptr && shooter->DragHandle ? &shooter->DragHandle->Object() : nullptr;
}

void BasketballNet::OnActivate() {
    SetActive(hookpVisualSprite, false);
    if (const Engine::SceneObject* pouch = Pouch()) {
        // The delayed task and the catch both send the pouch back to this point, so wherever it
        // stands on enabling becomes its home.
        originPositionDragHandler = pouch->GetTransform().Position();
    } else {
        Engine::Log::Error("BasketballNet has no sling with a pouch: the ball is never caught",
                           Object().Name());
    }
    // Subscribed once while enabled, so enabling it again does not catch the ball twice.
    subscribed_ = inNetDetector.Get();
    if (subscribed_ != nullptr) {
        subscribed_->OnTriggerEntered.Subscribe(this, &BasketballNet::NetTriggerEnter);
    } else {
        Engine::Log::Error("BasketballNet has no catching net (inNetDetector)", Object().Name());
    }
    if (Engine::LineRenderer* net = netLine.Get()) {
        // Detached so that the line no longer follows its former parent; OnFrame sets both ends
        // from the sling's positions.
        net->GetTransform().SetParent(nullptr);
    }
}

void BasketballNet::OnDeactivate() {
    // The stored pointer is only compared here, not followed: unsubscribing goes through the
    // handle, and only if it still resolves to the detector that was subscribed to.
    if (TriggerDetector* detector = inNetDetector.Get(); detector != nullptr && detector == subscribed_) {
        detector->OnTriggerEntered.Unsubscribe(this, &BasketballNet::NetTriggerEnter);
    }
    subscribed_ = nullptr;
}

void BasketballNet::OnFrame() {
    const SlingShot* shooter = sling.Get();
    Engine::SceneObject* pouch = Pouch();
    if (shooter == nullptr || pouch == nullptr) {
        return;
    }
    const Engine::Vector3 release = shooter->ReleasePoint();
    const Engine::Vector3 held = shooter->PouchPosition();
    const bool aiming = shooter->IsHeld();
    if (Engine::LineRenderer* net = netLine.Get()) {
        net->SetPositionCount(2);
        net->SetPosition(0, release);
        // With the release point at (0, 0) and the pouch at (-1, -2), the far end lands at (-1.3,
        // -2.6). The offset's z is 0, so this end keeps the pouch's own depth.
        net->SetPosition(
            1, held + Engine::Vector3{held.x - release.x, held.y - release.y, 0.0f} * kNetOvershoot);
        net->Object().SetActive(aiming);
    }
    SetActive(hookpVisualSprite, !aiming);
    if (aiming) {
        // Restarted every frame of the aim, so it ends half a second after the release.
        StopAllTasks();
        StartTask(ActiveHoopCollider());
    }
    // A non-null Pouch() already means that DragHandle resolves, so it can be followed here
    // without another test.
    shooter->DragHandle->SetEnabled(pouch->GetTransform().ChildCount() > 0);
}

Engine::Task BasketballNet::ActiveHoopCollider() {
    SetActive(hoopCollider, false);
    co_await Engine::Delay(kHoopDelay);
    SetActive(hookpVisualSprite, false);
    // Looked up again after the wait, because the sling or its pouch may have gone in the
    // meantime.
    if (Engine::SceneObject* pouch = Pouch()) {
        pouch->GetTransform().SetPosition(originPositionDragHandler);
    }
    SetActive(hoopCollider, true);
}

void BasketballNet::NetTriggerEnter(TriggerDetector& /*detector*/, Engine::Collider& collider) {
    const SlingShot* shooter = sling.Get();
    Engine::SceneObject* pouch = Pouch();
    Engine::SceneObject* ball = shooter != nullptr ? shooter->ProjectileObject.Get() : nullptr;
    // The ball is null whenever the shooter is, so IsHeld() is reached only with a shooter.
    // Ignoring the trigger during a hold keeps the catch from moving the pouch while the player
    // drags it.
    if (ball == nullptr || pouch == nullptr || shooter->IsHeld()) {
        return;
    }
    const Engine::Body2D* body = collider.Body();
    // The collider may sit on the ball itself or on another object whose body belongs to the ball;
    // either counts.
    const bool isBall = &collider.Object() == ball || (body != nullptr && &body->Object() == ball);
    if (!isBall) {
        return;
    }
    if (auto* ballBody = ball->GetComponent<Engine::Body2D>()) {
        // Drops the fall speed and ends the free flight so the ball can rest in the pouch.
        // MakeShot makes the body dynamic again before the next impulse.
        ballBody->SetVelocity({0, 0});
        ballBody->SetBodyType(Engine::BodyType::Kinematic);
        ballBody->SetGravityScale(1.0f);
    }
    // The pouch moves first because the ball then copies its position; the other way round, the
    // ball would land where the pouch had been.
    pouch->GetTransform().SetPosition(originPositionDragHandler);
    ball->GetTransform().SetPosition(pouch->GetTransform().Position());
    ball->GetTransform().SetParent(&pouch->GetTransform());
}
