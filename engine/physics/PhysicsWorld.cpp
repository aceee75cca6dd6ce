/*
 * Forwards the physics interface to Impl, which owns the Box2D world and the states behind bodies
 * and colliders. Body calls mostly go through Impl::Prepare first and act on the BodyState it
 * returns; with no state, reads fall back to the component, its transform or zero, and writes are
 * dropped. Angles are degrees on this side and radians in Box2D, so they are converted here. Calls
 * that can end contacts finish with Flush, which may run component callbacks before they return.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

using PhysicsDetail::BodyState;
using PhysicsDetail::ColliderState;
using PhysicsDetail::Degrees;
using PhysicsDetail::FromB2;
using PhysicsDetail::Radians;
using PhysicsDetail::ToB2;
using PhysicsDetail::Wake;

// Impl receives this object while it is still being constructed, so its constructor may only keep
// the reference, not call through it.
PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(*this, world)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the public header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) {
    return world.SystemOf<PhysicsWorld>();
}

PhysicsSettings& PhysicsWorld::Settings() {
    return impl_->settings;
}

const PhysicsSettings& PhysicsWorld::Settings() const {
    return impl_->settings;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vector2 worldPoint, std::uint32_t layerMask) {
    return impl_->OverlapPoint(worldPoint, layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
    return impl_->OverlapCircle(center, radius, layerMask);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    return impl_->Raycast(origin, direction, distance, layerMask);
}

std::int64_t PhysicsWorld::StepCount() const {
    return impl_->steps;
}

void PhysicsWorld::FixedStep(double step) {
    impl_->Step(step);
}

// ---- used by Body2D ----

void PhysicsWorld::RegisterBody(Body2D& body) {
    impl_->RegisterBody(body);
}

void PhysicsWorld::UnregisterBody(Body2D& body) {
    impl_->UnregisterBody(body);
}

void PhysicsWorld::EnableBody(Body2D& body, bool enabled) {
    impl_->EnableBody(body, enabled);
}

void PhysicsWorld::ApplyBodyFields(Body2D& body) {
    if (BodyState* state = impl_->Prepare(body)) {
        impl_->ApplyFields(*state);
        // Applied now rather than left to the next Sync, so that a mass read right after this call
        // is already current.
        if (state->massDirty) {
            Impl::ApplyMass(*state);
        }
        // Comes last: the exits delivered here run callbacks that may destroy the body, so state
        // must not be used afterwards.
        impl_->Flush();
    }
}

Vector2 PhysicsWorld::BodyVelocity(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    return state != nullptr ? FromB2(state->body->GetLinearVelocity()) : Vector2{};
}

void PhysicsWorld::SetBodyVelocity(Body2D& body, Vector2 velocity) {
    if (BodyState* state = impl_->Prepare(body)) {
        state->body->SetLinearVelocity(ToB2(velocity));
    }
}

float PhysicsWorld::BodyAngularVelocity(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    return state != nullptr ? Degrees(state->body->GetAngularVelocity()) : 0.0f;
}

void PhysicsWorld::SetBodyAngularVelocity(Body2D& body, float degreesPerSecond) {
    if (BodyState* state = impl_->Prepare(body)) {
        state->body->SetAngularVelocity(Radians(degreesPerSecond));
        // Box2D does not advance a sleeping body, so a new spin has to wake it; setting zero lets
        // a sleeper sleep on.
        if (degreesPerSecond != 0.0f) {
            Wake(*state->body);
        }
    }
}

Vector2 PhysicsWorld::BodyPosition(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    return state != nullptr ? FromB2(state->body->GetPosition()) : body.GetTransform().Position().XY();
}

float PhysicsWorld::BodyRotation(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    return state != nullptr ? Degrees(state->body->GetAngle()) : body.GetTransform().Rotation();
}

float PhysicsWorld::BodyMass(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    // Box2D reports a mass of 0 for static and kinematic bodies, so those answer with the
    // component's field instead.
    if (state == nullptr || state->body->GetType() != b2_dynamicBody) {
        return body.mass;
    }
    return state->body->GetMass();
}

void PhysicsWorld::AddBodyForce(Body2D& body, Vector2 force, ForceMode mode) {
    BodyState* state = impl_->Prepare(body);
    if (state == nullptr || !state->enabled) {
        return;
    }
    // An impulse changes velocity at once, while a force acts over the next step. With mass 2, an
    // impulse of 6 adds 3 units per second; a force of 6 over a 0.02 s step adds 0.06. The true
    // argument wakes a sleeping body.
    if (mode == ForceMode::Impulse) {
        state->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        state->body->ApplyForceToCenter(ToB2(force), true);
    }
}

void PhysicsWorld::AddBodyTorque(Body2D& body, float torque, ForceMode mode) {
    BodyState* state = impl_->Prepare(body);
    if (state == nullptr || !state->enabled) {
        return;
    }
    // Torque is passed on unconverted, so its effect is in radians: an impulse of 1 on an inertia
    // of 2 adds 0.5 rad/s, which BodyAngularVelocity reads as about 28.6 degrees per second.
    if (mode == ForceMode::Impulse) {
        state->body->ApplyAngularImpulse(torque, true);
    } else {
        state->body->ApplyTorque(torque, true);
    }
}

void PhysicsWorld::MoveBodyPosition(Body2D& body, Vector2 position) {
    // Only records a target; BeginMoves later turns it into a velocity for the step, so 0.1 units
    // in 0.02 s means 5 units per second.
    impl_->Move(body, ToB2(position), std::nullopt);
}

void PhysicsWorld::MoveBodyRotation(Body2D& body, float degrees) {
    impl_->Move(body, std::nullopt, Radians(degrees));
}

bool PhysicsWorld::BodyAwake(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    return state != nullptr && state->enabled && state->body->IsAwake();
}

void PhysicsWorld::SetBodyAwake(Body2D& body, bool awake) {
    if (BodyState* state = impl_->Prepare(body)) {
        // Putting a body to sleep also makes Box2D clear its velocities and accumulated forces.
        state->body->SetAwake(awake);
    }
}

bool PhysicsWorld::BodySimulated(const Body2D& body) const {
    // Reads state_ without Prepare, so asking changes nothing in the simulation.
    return body.state_ != nullptr && body.state_->enabled;
}

// ---- used by Collider ----

void PhysicsWorld::RegisterCollider(Collider& collider) {
    impl_->RegisterCollider(collider);
}

void PhysicsWorld::UnregisterCollider(Collider& collider) {
    impl_->UnregisterCollider(collider);
}

void PhysicsWorld::EnableCollider(Collider& collider, bool enabled) {
    impl_->EnableCollider(collider, enabled);
}

void PhysicsWorld::ApplyColliderFields(Collider& collider) {
    // Builds waiting colliders first, since this one may only become attached by that.
    // SyncCollider can queue it for a rebuild, hence the second pass, and Flush then reports the
    // exits inside this call.
    impl_->ProcessPending();
    ColliderState* state = collider.state_;
    if (state != nullptr && state->active && state->attached) {
        impl_->SyncCollider(*state);
        impl_->ProcessPending();
    }
    impl_->Flush();
}

bool PhysicsWorld::ColliderOverlapPoint(const Collider& collider, Vector2 worldPoint) {
    return impl_->ColliderOverlapPoint(collider, worldPoint);
}

Rect PhysicsWorld::ColliderBounds(const Collider& collider) {
    return impl_->ColliderBounds(collider);
}

}  // namespace Engine
