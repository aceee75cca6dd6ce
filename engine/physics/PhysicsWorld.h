#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/System.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

// The 2D physics of a world, made by the first body or collider (or query). In every fixed step
// of the frame's physics phase, after the components' OnPhysicsStep, it
//   1. takes over what code changed: transforms moved (and re-parented), fields, layers, new and
//      re-attached colliders;
//   2. steps the simulation by the fixed step;
//   3. writes the simulated positions and rotations back into the transforms;
//   4. reports contacts to every enabled component of both objects (a collider's object and,
//      when it differs, its body's object) that implements the hook: OnTriggerEnter/Stay/Exit
//      when either collider is a trigger, OnCollisionEnter/Stay/Exit otherwise.
// Enter comes in the step a contact begins and stay in each later step while it lasts, but not
// while both its bodies sleep (their contact is unchanged; a static side does not sleep); exit
// when it ends, in that step. A contact that ends because a collider or
// body is disabled, deactivated, destroyed or changes type reports its exit at once, inside that
// call. Reports are gathered during the step and delivered after it, so callbacks may destroy or
// deactivate objects, move them and change layers.
//
// Contacts need a dynamic body on one side, except trigger overlaps, which are also reported
// between kinematic and static bodies (though not between two colliders without a body).
class PhysicsWorld final : public System {
public:
    static constexpr int kOrder = -100;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(World& world);
    int Order() const override { return kOrder; }

    PhysicsSettings& Settings();
    const PhysicsSettings& Settings() const;

    // ---- queries (they see transforms code moved since the last step) ----
    // The colliders containing the point, top-most first: the smallest world z first (the camera
    // looks along +z), then the later-created object first.
    std::vector<Collider*> OverlapPoint(Vector2 worldPoint, std::uint32_t layerMask = LayerMask::kEverything);
    // The colliders overlapping the circle, in the same order.
    std::vector<Collider*> OverlapCircle(Vector2 center, float radius,
                                         std::uint32_t layerMask = LayerMask::kEverything);
    // The first collider along the ray (triggers included; a collider that contains the origin
    // is not hit).
    std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                      std::uint32_t layerMask = LayerMask::kEverything);

    // Simulation steps taken so far.
    std::int64_t StepCount() const;

    void FixedStep(double step) override;

private:
    friend class Body2D;
    friend class Collider;
    struct Impl;

    // ---- used by Body2D ----
    void RegisterBody(Body2D& body);
    void UnregisterBody(Body2D& body);
    void EnableBody(Body2D& body, bool enabled);
    void ApplyBodyFields(Body2D& body);
    Vector2 BodyVelocity(const Body2D& body);
    void SetBodyVelocity(Body2D& body, Vector2 velocity);
    float BodyAngularVelocity(const Body2D& body);
    void SetBodyAngularVelocity(Body2D& body, float degreesPerSecond);
    Vector2 BodyPosition(const Body2D& body);
    float BodyRotation(const Body2D& body);
    float BodyMass(const Body2D& body);
    void AddBodyForce(Body2D& body, Vector2 force, ForceMode mode);
    void AddBodyTorque(Body2D& body, float torque, ForceMode mode);
    void MoveBodyPosition(Body2D& body, Vector2 position);
    void MoveBodyRotation(Body2D& body, float degrees);
    bool BodyAwake(const Body2D& body);
    void SetBodyAwake(Body2D& body, bool awake);
    bool BodySimulated(const Body2D& body) const;

    // ---- used by Collider ----
    void RegisterCollider(Collider& collider);
    void UnregisterCollider(Collider& collider);
    void EnableCollider(Collider& collider, bool enabled);
    void ApplyColliderFields(Collider& collider);
    bool ColliderOverlapPoint(const Collider& collider, Vector2 worldPoint);
    Rect ColliderBounds(const Collider& collider);

    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
