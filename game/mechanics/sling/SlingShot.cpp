/*
 * Turns a drag of the pouch into a launch. Each frame it redraws the bands, sets the aim marker
 * from the pull, limits the pull and then stores its length in StartPower. Letting go fires the
 * deselect event, and MakeShot combines the stored length with the marker's direction, so a shot
 * relies on values left by the latest frame update. The queries work from the current positions of
 * the pouch, release point and marker, and the preview components build their arcs from them.
 */
#include "game/mechanics/sling/SlingShot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// A band never measures shorter than this, so the widest it gets is 0.3 / 0.65.
constexpr float kShortestBand = 0.65f;
// These match what StretchBands gives a band of length 2: 0.3 / 2 = 0.15 and 0.1 / 2 = 0.05.
constexpr float kStartWidth = 0.15f;
constexpr float kEndWidth = 0.05f;
// GetVelocity's factor, a constant of its own rather than Power.
constexpr float kPreviewSpeedPerUnit = 2.5f;
constexpr double kReturnSeconds = 0.2;

// An unresolved handle reads as the origin, so callers get a usable vector and must test the
// handle themselves if the difference matters.
Engine::Vector3 PositionOf(const Engine::Handle<Engine::SceneObject>& object) {
    const Engine::SceneObject* found = object.Get();
    return found != nullptr ? found->GetTransform().Position() : Engine::Vector3{};
}

// The unsigned angle between two vectors in degrees; 0 when either is the zero vector.
float UnsignedAngle(Engine::Vector3 a, Engine::Vector3 b) {
    const float lengths = a.Length() * b.Length();
    if (lengths <= 1e-12f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1 for parallel vectors, and acos would then return
    // NaN.
    const float cosine = std::clamp(Engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

void SlingShot::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SlingShot, Engine::Component>("SlingShot")
        .Field("HandlesLineRenderers", &SlingShot::HandlesLineRenderers)
        .Field("HandleAnchorTrnsforms", &SlingShot::HandleAnchorTrnsforms)
        .Field("DragHandle", &SlingShot::DragHandle)
        .Field("ReleasePointTransform", &SlingShot::ReleasePointTransform)
        .Field("ProjectileSpawnTransform", &SlingShot::ProjectileSpawnTransform)
        .Field("AimerTransform", &SlingShot::AimerTransform)
        .Field("ProjectileObject", &SlingShot::ProjectileObject)
        .Field("StartPower", &SlingShot::StartPower)
        .Field("Power", &SlingShot::Power)
        .Field("maxDistance", &SlingShot::maxDistance)
        .Field("LineLengths", &SlingShot::LineLengths)
        .Method("MakeShot", &SlingShot::MakeShot);
}

Engine::Vector3 SlingShot::PouchPosition() const {
    const Engine::TouchSelectable* pouch = DragHandle.Get();
    return pouch != nullptr ? pouch->GetTransform().Position() : Engine::Vector3{};
}

Engine::Vector3 SlingShot::ReleasePoint() const {
    return PositionOf(ReleasePointTransform);
}

Engine::Vector3 SlingShot::AimPoint() const {
    return PositionOf(AimerTransform);
}

bool SlingShot::IsHeld() const {
    const Engine::TouchSelectable* pouch = DragHandle.Get();
    return pouch != nullptr && pouch->IsSelected();
}

float SlingShot::Gravity3D() const {
    return Engine::PhysicsWorld::Of(GetWorld()).Settings().Gravity3D().y;
}

// ---- set-up ----

void SlingShot::OnActivate() {
    subscribed_ = DragHandle.Get();
    if (subscribed_ == nullptr) {
        Engine::Log::Error("SlingShot has no pouch (DragHandle): it never shoots", Object().Name());
        return;
    }
    subscribed_->OnDeselected.Subscribe(this, &SlingShot::Released);
}

void SlingShot::OnDeactivate() {
    // Unsubscribes only if the handle still resolves to the pouch that was subscribed to; the
    // stored pointer is compared, not followed.
    if (Engine::TouchSelectable* pouch = DragHandle.Get(); pouch != nullptr && pouch == subscribed_) {
        pouch->OnDeselected.Unsubscribe(this, &SlingShot::Released);
    }
    subscribed_ = nullptr;
}

void SlingShot::OnStart() {
    // Zero marks a band as not yet measured, which StretchBands checks before it divides by the
    // length.
    LineLengths = {0.0f, 0.0f};
    if (Engine::SceneObject* aimer = AimerTransform.Get()) {
        aimer->GetTransform().SetPosition({1, 1, 0});
    }
    const Engine::Vector3 pouch = PouchPosition();
    for (std::size_t i = 0; i < HandlesLineRenderers.size(); ++i) {
        if (Engine::LineRenderer* band = HandlesLineRenderers[i].Get()) {
            band->SetPositions({PositionOf(HandleAnchorTrnsforms[i]), pouch});
            band->startWidth = kStartWidth;
            band->endWidth = kEndWidth;
        }
    }
}

// ---- every frame ----

void SlingShot::OnFrame() {
    StretchBands();
    Engine::SceneObject* pouch = DragHandle ? &DragHandle->Object() : nullptr;
    const Engine::Vector3 release = ReleasePoint();
    const Engine::Vector3 pull = PouchPosition() - release;
    if (Engine::SceneObject* aimer = AimerTransform.Get()) {
        // Set from the pull before the limit below. That limit only shortens the pull, so the
        // direction stays right.
        aimer->GetTransform().SetPosition(release - pull.Normalized());
    }
    const float reach = pull.Length();
    if (pouch != nullptr && reach > maxDistance) {
        // Scales the pull without turning it: at a reach of 4 and a maxDistance of 2 the factor is
        // 0.5, which puts the pouch exactly on the limit.
        pouch->GetTransform().SetPosition(release + pull * (maxDistance / reach));
    }
    // The pouch is read again because the limit may just have moved it; using reach here would let
    // an overlong drag add power.
    StartPower = (PouchPosition() - release).Length();
}

// Each band runs from its anchor to the pouch, thinner the longer it was in the last frame. The
// first frame has no measured length yet, so the bands keep their set-up widths.
void SlingShot::StretchBands() {
    const Engine::Vector3 pouch = PouchPosition();
    for (std::size_t i = 0; i < HandlesLineRenderers.size(); ++i) {
        const Engine::Vector3 anchor = PositionOf(HandleAnchorTrnsforms[i]);
        if (Engine::LineRenderer* band = HandlesLineRenderers[i].Get()) {
            band->SetPositions({anchor, pouch});
            if (const float last = LineLengths[i]; last > 0.0f) {
                band->startWidth = 0.3f / last;
                band->endWidth = 0.1f / last;
            }
        }
        // Stored after the widths are set, so they use the previous length. The lower bound also
        // keeps later divisions away from zero.
        LineLengths[i] = std::max((pouch - anchor).Length(), kShortestBand);
    }
}

// ---- the shot ----

void SlingShot::Released() {
    // The shot comes first because it launches from the pouch's current position and detaches the
    // projectile, which would otherwise be carried along by the glide back.
    MakeShot();
    if (DragHandle && ProjectileSpawnTransform) {
        Engine::TweenSystem::Of(GetWorld())
            .Position(DragHandle->GetTransform(), ProjectileSpawnTransform->GetTransform().Position(),
                      kReturnSeconds);
    }
}

void SlingShot::MakeShot() {
    Engine::SceneObject* projectile = ProjectileObject.Get();
    if (projectile == nullptr) {
        Engine::Log::Error("SlingShot has no projectile to shoot", Object().Name());
        return;
    }
    projectile->SetActive(true);
    // Detached before it is placed, so the projectile no longer follows the pouch. This also
    // lowers the child count by which BasketballNet decides whether the pouch can be dragged.
    projectile->GetTransform().SetParent(nullptr);
    projectile->GetTransform().SetPosition(PouchPosition());
    Engine::Body2D* body = projectile->GetComponent<Engine::Body2D>();
    if (body == nullptr) {
        Engine::Log::Error("SlingShot's projectile has no 2D body: it cannot fly", projectile->Name());
        return;
    }
    // The body may still be kinematic from a catch, and an impulse needs a dynamic one. Clearing
    // the velocity stops leftover motion from adding to the new shot.
    body->SetBodyType(Engine::BodyType::Dynamic);
    body->SetVelocity({0, 0});
    // A pull of 2 with a Power of 2.5 gives an impulse of 5, which moves a body of mass 1 at 5
    // units per second, the same speed GetVelocity reports. Changing Power alters the shot but not
    // the previews.
    const Engine::Vector3 impulse = GetShotDirection() * (StartPower * Power);
    body->AddForce(impulse.XY(), Engine::ForceMode::Impulse);
}

// ---- queries ----

Engine::Vector3 SlingShot::GetShotDirection() const {
    return (AimPoint() - ReleasePoint()).Normalized();
}

float SlingShot::GetVelocity() const {
    return (PouchPosition() - ReleasePoint()).Length() * kPreviewSpeedPerUnit;
}

// The arccosine carries no sign, so the heights of pouch and marker supply it. With the pouch at
// (-1, -1) and the release point at (0, 0) the result is 45; with the pouch at (-1, 1) it is -45.
float SlingShot::GetAngle() const {
    const Engine::Vector3 throwDirection = (ReleasePoint() - PouchPosition()).Normalized();
    const float angle = UnsignedAngle(throwDirection, {1, 0, 0});
    return PouchPosition().y > AimPoint().y ? -angle : angle;
}

// Horizontal speed times flight time, where the flight ends on returning to the starting height.
// Gravity must be non-zero, and negative for an upward throw to give a positive time. At 45
// degrees, speed 5 and gravity -9.81, that is about 3.54 * 0.72 = 2.55.
float SlingShot::GetDistance(float Vinit) const {
    const float a = GetAngle() * kDegreesToRadians;
    return std::cos(a) * Vinit * (-std::sin(a) * Vinit / Gravity3D() * 2.0f);
}

float SlingShot::GetHeight(float Vinit, int amountPoints, int pointIndex) const {
    const float a = GetAngle() * kDegreesToRadians;
    const float g = Gravity3D();
    const float c = std::cos(a) * Vinit;
    const float s = std::sin(a) * Vinit;
    const float flight = -s / g * 2.0f;
    const float x = c * flight / static_cast<float>(amountPoints) * static_cast<float>(pointIndex);
    // Turns the distance back into the time needed to cover it, so the cosine must not be zero. In
    // the 45 degree throw at speed 5, point 5 of 10 falls at 0.36 seconds, the top of the arc,
    // about 0.64 up.
    const float across = x / c;
    return s * across + g * 0.5f * across * across;
}
