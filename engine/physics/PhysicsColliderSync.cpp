// What changed on a built collider since it was built: trigger flag, shape, placement, material,
// density, layer and who listens.

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"

namespace Engine {

using PhysicsDetail::Radians;
using PhysicsDetail::ToB2;

bool PhysicsWorld::Impl::ShapeChanged(const ColliderState& state) {
    return !state.built.SameShape(*state.component);
}

bool PhysicsWorld::Impl::PlacementChanged(const ColliderState& state) {
    // Only the placement is measured, without copying the outline. The built geometry is passed as
    // the other side, so the scale tolerance follows the built scale.
    ColliderGeometry now;
    now.Place(*state.component, BodyFrame(state));
    return !now.SamePlacement(state.built);
}

// A changed trigger flag rebuilds the collider and a changed owner queues it for re-attachment;
// both end the sync here. Otherwise only the parts that differ are updated. Owner and placement
// are checked only when the transform's version has moved on.
void PhysicsWorld::Impl::SyncCollider(ColliderState& state) {
    const Collider& collider = *state.component;
    const Transform& transform = collider.GetTransform();
    if (collider.isTrigger != state.built.isTrigger) {
        Build(state);  // a trigger and a solid collider make different contacts
        return;
    }
    // Compared on each sync, because a changed field does not show in the transform's version.
    bool reshape = ShapeChanged(state);
    if (transform.Version() != state.seenVersion) {
        state.seenVersion = transform.Version();
        // A collider on its body's own object keeps that body when the object is re-parented, so
        // the search is skipped.
        if (!state.onOwnBody && FindOwner(collider) != state.owner) {
            MarkPending(state);  // re-parented to or away from a body
            return;
        }
        // A collider without an owner is moved by moving its static body, so its fixtures need
        // rebuilding only if the placement, such as the scale, differs.
        if (state.internalBody != nullptr) {
            state.internalBody->SetTransform(ToB2(transform.Position().XY()), Radians(transform.Rotation()));
            WakeAround(*state.internalBody);
        }
        reshape = reshape || PlacementChanged(state);
    }
    if (reshape) {
        Reshape(state);
    }
    SyncSurface(state);
    SyncLayer(state);
    SyncListening(state);
}

void PhysicsWorld::Impl::SyncSurface(ColliderState& state) {
    const Collider& collider = *state.component;
    // The values are compared as well as the pointer, which catches a shared material edited in
    // place.
    if (collider.sharedMaterial.get() != state.material || collider.Friction() != state.friction ||
        collider.Bounciness() != state.bounciness) {
        state.material = collider.sharedMaterial.get();
        state.friction = collider.Friction();
        state.bounciness = collider.Bounciness();
        ApplyMaterial(state);
        if (b2Body* body = state.Body()) {
            WakeAround(*body);
        }
    }
    if (collider.density != state.density) {
        state.density = collider.density;
        // Box2D does not update the mass when a density changes, so the owner is flagged for
        // ApplyMass. Without an owner the body is static and has no mass to update.
        for (b2Fixture* fixture : state.fixtures) {
            fixture->SetDensity(std::max(0.0f, state.density));
        }
        if (state.owner != nullptr) {
            state.owner->massDirty = true;
        }
    }
}

void PhysicsWorld::Impl::ApplyMaterial(const ColliderState& state) {
    for (b2Fixture* fixture : state.fixtures) {
        fixture->SetFriction(std::max(0.0f, state.friction));
        fixture->SetRestitution(std::max(0.0f, state.bounciness));
    }
    b2Body* body = state.Body();
    if (body == nullptr) {
        return;
    }
    // Box2D mixes friction and restitution when a contact is made, so existing contacts need a
    // reset to take the new values. The list covers the whole body; contacts of its other
    // colliders are passed over.
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (StateOf(contact->GetFixtureA()) == &state || StateOf(contact->GetFixtureB()) == &state) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

void PhysicsWorld::Impl::SyncLayer(ColliderState& state) {
    const int layer = state.component->Object().Layer();
    if (layer == state.builtLayer) {
        return;
    }
    state.builtLayer = layer;
    for (b2Fixture* fixture : state.fixtures) {
        // Makes Box2D filter the existing contacts again and look for new pairs; the body is woken
        // below so that this also happens at rest.
        fixture->Refilter();
    }
    if (b2Body* body = state.Body()) {
        WakeAround(*body);
    }
}

// Collects which contact hooks the object's components implement, and returns early while the
// earlier result is still current.
void PhysicsWorld::Impl::SyncListeners(ColliderState::Listeners& listeners, const SceneObject* object) {
    if (object == nullptr) {
        listeners = {0, nullptr, 0, {}};
        return;
    }
    if (listeners.Current(*object)) {
        return;
    }
    const TypeRegistry& registry = TypeRegistry::Instance();
    const auto& components = object->Components();
    // The count and the last component record which component list the hooks were collected from.
    listeners = {components.size(), components.empty() ? nullptr : components.back().get(), 0, {}};
    for (std::size_t i = 0; i < components.size(); ++i) {
        const TypeInfo* type = registry.Of(*components[i]);
        // A component without type information counts as having every hook, so no callback is
        // missed.
        const std::uint8_t hooks = type != nullptr ? type->ContactHooks() : ComponentAccess::kAllContactHooks;
        listeners.hooks |= hooks;
        // Components past kTracked have no entry of their own and show only in the combined hooks.
        if (i < ColliderState::Listeners::kTracked) {
            listeners.each[i] = hooks;
        }
    }
}

void PhysicsWorld::Impl::SyncListening(ColliderState& state) {
    // Stays null when the collider sits on the body's object, so those components are not listed
    // twice.
    const SceneObject* bodyObject =
        state.owner != nullptr && !state.onOwnBody ? &state.owner->component->Object() : nullptr;
    SyncListeners(state.ownListeners, state.sceneObject);
    SyncListeners(state.bodyListeners, bodyObject);
    // Bits are only added here, so heardHooks gathers the hooks of the colliders synced so far.
    heardHooks |= state.Hooks();
}

}  // namespace Engine
