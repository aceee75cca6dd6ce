#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/PhysicsFwd.h"

namespace Engine {

namespace PhysicsDetail {
struct BodyState;
}

// How a body moves: by the simulation (forces, gravity, contacts), only as code drives it
// (velocity, MovePosition/MoveRotation; it pushes dynamic bodies but nothing pushes it), or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

// Force: applied over the next physics step (velocity change force / mass × step).
// Impulse: a velocity change at once (impulse / mass).
enum class ForceMode { Force, Impulse };

// A 2D rigid body on its object. Colliders on the object and its children (down to the next
// body) are attached to it. The body follows its object: it is simulated while the component is
// active and enabled (its colliders with it), positions written by code are taken over at the next
// step, and the simulation writes position and rotation back into the transform after each step.
// MovePosition and MoveRotation of a dynamic body are bound by the simulation's speed limits
// (2 units and 90 degrees per step).
//
// The fields are what scene data sets; they are applied when the body is made and changes to them
// are picked up at the next physics step. The setters below take effect at once.
class Body2D final : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    BodyType bodyType = BodyType::Dynamic;
    // Mass used for forces and impulses, unless useAutoMass derives it from the colliders' density × area.
    float mass = 1.0f;
    bool useAutoMass = false;
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool fixedRotation = false;

    Body2D() = default;
    ~Body2D() override;

    // World units per second; degrees per second (counter-clockwise).
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose in the simulation (its object's world position and rotation in degrees).
    Vector2 Position() const;
    float Rotation() const;
    // The mass forces act on (dynamic bodies; the configured mass otherwise).
    float Mass() const;

    void SetBodyType(BodyType type);
    void SetGravityScale(float scale);
    void SetMass(float newMass);
    void SetFixedRotation(bool fixed);

    // Only dynamic bodies respond to forces; torque is in mass × units² / s² (radians).
    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a world position / rotation (degrees) during the next physics step, pushing
    // what is in the way: meant for kinematic bodies; a dynamic body keeps its velocity afterwards.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // Whether the body takes part in the simulation now (active, enabled, made).
    bool IsSimulated() const;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroying() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;
    PhysicsDetail::BodyState* state_ = nullptr;
    // Values set before the body was made, applied when it is.
    Vector2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0.0f;
};

}  // namespace Engine
