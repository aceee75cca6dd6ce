#pragma once

#include <memory>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/physics/PhysicsMaterial.h"

namespace Engine {

namespace PhysicsDetail {
struct ColliderState;
}

// The base of 2D collision shapes. A collider belongs to the nearest body on its object or its
// parents; without one it stands still on an internal static body of its own. Its shape follows
// the object's position, rotation and (lossy) scale. It takes part in contacts and queries while
// it is active and enabled, filtered by its object's layer.
//
// The fields are what scene data sets; changes to them are picked up at the next physics step
// (a changed shape is rebuilt, so its contacts end and begin again). SetSharedMaterial and
// SetTrigger take effect at once.
class Collider : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    // The geometry of a collider in its object's local units, before offset and scale.
    struct Shape {
        enum class Kind { Box, Circle, Polygon };
        Kind kind = Kind::Box;
        Vector2 size{};                     // Box
        float radius = 0.0f;                // Circle
        std::span<const Vector2> points{};  // Polygon
    };

    Vector2 offset{};
    // A trigger reports overlaps (OnTrigger...) and lets everything pass through.
    bool isTrigger = false;
    // Mass per unit of area, for bodies that use it (Body2D::useAutoMass).
    float density = 1.0f;
    // nullptr: the default material.
    std::shared_ptr<PhysicsMaterial> sharedMaterial;

    Collider() = default;
    ~Collider() override;

    virtual Shape LocalShape() const = 0;

    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
    void SetTrigger(bool trigger);
    // The material values in effect (the shared material's, or the default ones).
    float Friction() const;
    float Bounciness() const;

    // The body this collider is attached to (on its object or a parent); nullptr when it has none.
    Body2D* Body() const;
    // Whether the world point lies inside the collider (false while it is not simulated).
    bool OverlapPoint(Vector2 worldPoint) const;
    // The world-space box around the collider (empty, at the object, while it is not simulated).
    Rect Bounds() const;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroying() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;
    PhysicsDetail::ColliderState* state_ = nullptr;
};

}  // namespace Engine
