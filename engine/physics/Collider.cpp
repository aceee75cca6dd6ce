/*
 * Ties a collider component to the physics world: the life cycle hooks register, enable and
 * unregister it there, and the setters and queries pass through to it. physics_ doubles as the
 * "registered" flag. While it is null the setters only store their field, the queries give a fixed
 * answer, and the hooks other than OnCreate do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void Collider::RegisterType(TypeRegistry& registry) {
    registry.Register<Collider, Component>("Collider")
        .Field("offset", &Collider::offset)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("density", &Collider::density)
        .Field("sharedMaterial", &Collider::sharedMaterial)
        .Method("SetTrigger", &Collider::SetTrigger);
}

// Handles a collider that is still registered when it dies; the null check skips one that is not.
Collider::~Collider() {
    if (physics_ != nullptr) {
        physics_->UnregisterCollider(*this);
    }
}

void Collider::OnCreate() {
    PhysicsWorld::Of(GetWorld()).RegisterCollider(*this);
}

void Collider::OnActivate() {
    if (physics_ != nullptr) {
        physics_->EnableCollider(*this, true);
    }
}

void Collider::OnDeactivate() {
    if (physics_ != nullptr) {
        physics_->EnableCollider(*this, false);
    }
}

void Collider::OnDestroying() {
    if (physics_ != nullptr) {
        physics_->UnregisterCollider(*this);
    }
}

// The field is stored first because ApplyColliderFields receives only the collider and has to find
// the new value in it.
void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
    sharedMaterial = std::move(material);
    if (physics_ != nullptr) {
        physics_->ApplyColliderFields(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    if (physics_ != nullptr) {
        physics_->ApplyColliderFields(*this);
    }
}

float Collider::Friction() const {
    return sharedMaterial != nullptr ? sharedMaterial->friction : PhysicsMaterial::kDefaultFriction;
}

float Collider::Bounciness() const {
    return sharedMaterial != nullptr ? sharedMaterial->bounciness : PhysicsMaterial::kDefaultBounciness;
}

// The walk starts at the collider's own object, so a body there wins over one on a parent.
Body2D* Collider::Body() const {
    // The nearest body that has been made (a body on an inactive object has none yet).
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        for (Body2D* body : t->Object().GetComponents<Body2D>()) {
            if (body->physics_ != nullptr) {
                return body;
            }
        }
    }
    return nullptr;
}

bool Collider::OverlapPoint(Vector2 worldPoint) const {
    return physics_ != nullptr && physics_->ColliderOverlapPoint(*this, worldPoint);
}

Rect Collider::Bounds() const {
    if (physics_ == nullptr) {
        // The fallback uses the object's position alone; offset is not added.
        const Vector2 at = GetTransform().Position().XY();
        return {at.x, at.y, 0.0f, 0.0f};
    }
    return physics_->ColliderBounds(*this);
}

}  // namespace Engine
