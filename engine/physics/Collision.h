#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/PhysicsFwd.h"

namespace Engine {

namespace PhysicsDetail {
class ContactSource;
}

// A solid contact seen from one of its two sides, handed to OnCollisionEnter/Stay/Exit. The
// pointers are valid during the callback; keep a Handle to refer to them later.
//
// The points, the normal and the relative velocity are worked out when first read, so a listener
// that does not read them costs nothing for them. A copy made during the callback carries them
// along (it works them out first).
struct Collision {
    static constexpr int kMaxPoints = 2;

    // The other side: its collider, that collider's object and the body it is attached to
    // (nullptr for a collider without a body of its own).
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Body2D* body = nullptr;
    // This side's collider in the contact.
    Collider* ownCollider = nullptr;

    Collision() = default;
    Collision(const Collision& other);
    Collision& operator=(const Collision& other);
    ~Collision() = default;

    // World points of the contact (none on exit).
    std::span<const Vector2> Points() const;
    int PointCount() const { return static_cast<int>(Points().size()); }
    // Unit normal of the contact, pointing from the other collider towards this one (zero
    // without points).
    Vector2 Normal() const;
    // The other side's velocity minus this side's, at the (first) contact point.
    Vector2 RelativeVelocity() const;

    // What the physics world works the details out from; valid during the callback only.
    struct Details {
        std::array<Vector2, kMaxPoints> points{};
        int pointCount = 0;
        Vector2 normal{};
        Vector2 relativeVelocity{};
    };

private:
    friend class PhysicsWorld;

    const Details& Resolved() const;

    mutable const PhysicsDetail::ContactSource* source_ = nullptr;  // until first read
    mutable Details details_;
};

namespace PhysicsDetail {

// What a Collision being delivered works its details out from (kept by the physics world).
class ContactSource {
public:
    virtual Collision::Details Details() const = 0;

protected:
    ContactSource() = default;
    ~ContactSource() = default;
    ContactSource(const ContactSource&) = default;
    ContactSource& operator=(const ContactSource&) = default;
};

}  // namespace PhysicsDetail

}  // namespace Engine
