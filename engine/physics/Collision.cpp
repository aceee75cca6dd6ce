/*
 * Works out contact details on first read. Each accessor goes through Resolved, which asks the
 * source once, keeps the answer in details_ and forgets the source. Copying resolves the original
 * first, so a copy holds finished values and no source pointer.
 */
#include "engine/physics/Collision.h"

namespace Engine {

Collision::Collision(const Collision& other)
    : collider(other.collider),
      object(other.object),
      body(other.body),
      ownCollider(other.ownCollider),
      details_(other.Resolved()) {}

Collision& Collision::operator=(const Collision& other) {
    if (this != &other) {
        collider = other.collider;
        object = other.object;
        body = other.body;
        ownCollider = other.ownCollider;
        details_ = other.Resolved();
        // A source left here would make the next read overwrite the details just copied.
        source_ = nullptr;
    }
    return *this;
}

// The span points into this object's details_, so it must not outlive the Collision.
std::span<const Vector2> Collision::Points() const {
    const Details& details = Resolved();
    return {details.points.data(), static_cast<std::size_t>(details.pointCount)};
}

Vector2 Collision::Normal() const {
    return Resolved().normal;
}

Vector2 Collision::RelativeVelocity() const {
    return Resolved().relativeVelocity;
}

const Collision::Details& Collision::Resolved() const {
    if (source_ != nullptr) {
        const PhysicsDetail::ContactSource& source = *source_;
        source_ = nullptr;
        details_ = source.Details();  // once: the source is gone after the callback
    }
    return details_;
}

}  // namespace Engine
