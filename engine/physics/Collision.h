#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/PhysicsFwd.h"

namespace Engine {

// A solid contact seen from one of its two sides, handed to OnCollisionEnter/Stay/Exit. The
// pointers are valid during the callback; keep a Handle to refer to them later.
struct Collision {
    static constexpr int kMaxPoints = 2;

    // The other side: its collider, that collider's object and the body it is attached to
    // (nullptr for a collider without a body of its own).
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Body2D* body = nullptr;
    // This side's collider in the contact.
    Collider* ownCollider = nullptr;

    // World points of the contact (none on exit).
    std::array<Vector2, kMaxPoints> points{};
    int pointCount = 0;
    // Unit normal of the contact, pointing from the other collider towards this one.
    Vector2 normal{};
    // The other side's velocity minus this side's, at the (first) contact point.
    Vector2 relativeVelocity{};

    std::span<const Vector2> Points() const { return {points.data(), static_cast<std::size_t>(pointCount)}; }
};

}  // namespace Engine
