/*
 * Connects a body component to the PhysicsWorld, which holds the simulated state. OnCreate
 * registers the body, activation and deactivation switch it on and off, and OnDestroying or the
 * destructor unregisters it. Nearly every other method branches on physics_: when set, the call is
 * forwarded; when null, reads fall back to stored fields or the transform, and writes are stored,
 * applied to the transform or dropped.
 */
#include "engine/physics/Body2D.h"

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void Body2D::RegisterType(TypeRegistry& registry) {
    EnumNames<BodyType>::Set(
        {{BodyType::Dynamic, "Dynamic"}, {BodyType::Kinematic, "Kinematic"}, {BodyType::Static, "Static"}});
    EnumNames<ForceMode>::Set({{ForceMode::Force, "Force"}, {ForceMode::Impulse, "Impulse"}});
    // The strings are the names the registry knows the members by; renaming a member in C++ does
    // not change them.
    registry.Register<Body2D, Component>("Body2D")
        .Field("bodyType", &Body2D::bodyType)
        .Field("mass", &Body2D::mass)
        .Field("useAutoMass", &Body2D::useAutoMass)
        .Field("gravityScale", &Body2D::gravityScale)
        .Field("linearDrag", &Body2D::linearDrag)
        .Field("angularDrag", &Body2D::angularDrag)
        .Field("fixedRotation", &Body2D::fixedRotation)
        .Method("SetVelocity", &Body2D::SetVelocity)
        .Method("SetAngularVelocity", &Body2D::SetAngularVelocity)
        .Method("SetGravityScale", &Body2D::SetGravityScale)
        .Method("SetMass", &Body2D::SetMass)
        .Method("SetFixedRotation", &Body2D::SetFixedRotation)
        .Method("MovePosition", &Body2D::MovePosition)
        .Method("MoveRotation", &Body2D::MoveRotation)
        .Method("WakeUp", &Body2D::WakeUp)
        .Method("Sleep", &Body2D::Sleep);
}

// Covers a body whose physics_ is still set at destruction, so the physics world is told before
// the memory goes away.
Body2D::~Body2D() {
    if (physics_ != nullptr) {
        physics_->UnregisterBody(*this);
    }
}

void Body2D::OnCreate() {
    // physics_ starts out null and no method here assigns it, so the calls below must cope with
    // both states.
    PhysicsWorld::Of(GetWorld()).RegisterBody(*this);
}

void Body2D::OnActivate() {
    if (physics_ != nullptr) {
        physics_->EnableBody(*this, true);
    }
}

void Body2D::OnDeactivate() {
    if (physics_ != nullptr) {
        physics_->EnableBody(*this, false);
    }
}

void Body2D::OnDestroying() {
    if (physics_ != nullptr) {
        physics_->UnregisterBody(*this);
    }
}

Vector2 Body2D::Velocity() const {
    return physics_ != nullptr ? physics_->BodyVelocity(*this) : pendingVelocity_;
}

void Body2D::SetVelocity(Vector2 velocity) {
    if (physics_ != nullptr) {
        physics_->SetBodyVelocity(*this, velocity);
    } else {
        // Only the latest value is kept: a second call before registration replaces the first.
        pendingVelocity_ = velocity;
    }
}

float Body2D::AngularVelocity() const {
    return physics_ != nullptr ? physics_->BodyAngularVelocity(*this) : pendingAngularVelocity_;
}

void Body2D::SetAngularVelocity(float degreesPerSecond) {
    if (physics_ != nullptr) {
        physics_->SetBodyAngularVelocity(*this, degreesPerSecond);
    } else {
        pendingAngularVelocity_ = degreesPerSecond;
    }
}

Vector2 Body2D::Position() const {
    // Without physics the object's own world position stands in, with its z left out.
    return physics_ != nullptr ? physics_->BodyPosition(*this) : GetTransform().Position().XY();
}

float Body2D::Rotation() const {
    return physics_ != nullptr ? physics_->BodyRotation(*this) : GetTransform().Rotation();
}

float Body2D::Mass() const {
    // Before registration this is the configured mass even when useAutoMass is set, as nothing has
    // been derived from colliders yet.
    return physics_ != nullptr ? physics_->BodyMass(*this) : mass;
}

void Body2D::SetBodyType(BodyType type) {
    // The field is written first because ApplyBodyFields receives only the body and has to find
    // the new value there. The other field setters keep the same order.
    bodyType = type;
    if (physics_ != nullptr) {
        physics_->ApplyBodyFields(*this);
    }
}

void Body2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (physics_ != nullptr) {
        physics_->ApplyBodyFields(*this);
    }
}

void Body2D::SetMass(float newMass) {
    mass = newMass;
    if (physics_ != nullptr) {
        physics_->ApplyBodyFields(*this);
    }
}

void Body2D::SetFixedRotation(bool fixed) {
    fixedRotation = fixed;
    if (physics_ != nullptr) {
        physics_->ApplyBodyFields(*this);
    }
}

void Body2D::AddForce(Vector2 force, ForceMode mode) {
    // Unlike a velocity, a force given before registration is not stored; it is lost.
    if (physics_ != nullptr) {
        physics_->AddBodyForce(*this, force, mode);
    }
}

void Body2D::AddTorque(float torque, ForceMode mode) {
    // Torque follows the same rule as force and is dropped without physics.
    if (physics_ != nullptr) {
        physics_->AddBodyTorque(*this, torque, mode);
    }
}

void Body2D::MovePosition(Vector2 position) {
    if (physics_ != nullptr) {
        physics_->MoveBodyPosition(*this, position);
    } else {
        // Without physics the object jumps there at once, with nothing pushed. The 2D position has
        // no z, so the current one is carried over to keep the object's depth.
        const float z = GetTransform().Position().z;
        GetTransform().SetPosition({position.x, position.y, z});
    }
}

void Body2D::MoveRotation(float degrees) {
    if (physics_ != nullptr) {
        physics_->MoveBodyRotation(*this, degrees);
    } else {
        GetTransform().SetRotation(degrees);
    }
}

bool Body2D::IsAwake() const {
    // An unregistered body counts as not awake, and WakeUp and Sleep have no effect on it.
    return physics_ != nullptr && physics_->BodyAwake(*this);
}

void Body2D::WakeUp() {
    if (physics_ != nullptr) {
        physics_->SetBodyAwake(*this, true);
    }
}

void Body2D::Sleep() {
    if (physics_ != nullptr) {
        physics_->SetBodyAwake(*this, false);
    }
}

bool Body2D::IsSimulated() const {
    return physics_ != nullptr && physics_->BodySimulated(*this);
}

}  // namespace Engine
