// PhysicsWorld's simulation as a whole: its lifetime, taking over the scene, the fixed step.

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"

namespace Engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

using PhysicsDetail::BodyState;
using PhysicsDetail::ColliderState;

// Whether nothing the sync takes over changed on a body since it last did: fields and transform.
bool Unchanged(const BodyState& state) {
    const Body2D& body = *state.component;
    return body.Object().GetTransform().Version() == state.seenVersion && body.bodyType == state.type &&
           body.gravityScale == state.gravityScale && body.linearDrag == state.linearDrag &&
           body.angularDrag == state.angularDrag && body.fixedRotation == state.fixedRotation &&
           body.mass == state.mass && body.useAutoMass == state.useAutoMass;
}

// The same for a built collider: transform, trigger flag, material, density, layer, the objects'
// components and (last, as it asks the collider) the shape.
bool Unchanged(const ColliderState& state) {
    const Collider& collider = *state.component;
    const SceneObject& object = collider.Object();
    const PhysicsMaterial* material = collider.sharedMaterial.get();
    const BodyState* owner = state.owner;
    return object.GetTransform().Version() == state.seenVersion &&
           collider.isTrigger == state.built.isTrigger && material == state.material &&
           (material == nullptr ||
            (material->friction == state.friction && material->bounciness == state.bounciness)) &&
           collider.density == state.density && object.Layer() == state.builtLayer &&
           state.ownListeners.Current(object) &&
           (owner == nullptr || &owner->component->Object() == &object ||
            state.bodyListeners.Current(owner->component->Object())) &&
           state.built.SameShape(collider);
}

}  // namespace

using PhysicsDetail::ToB2;
using PhysicsDetail::Wake;

// ---- lifetime ----

PhysicsWorld::Impl::Impl(PhysicsWorld& physics, World& w) : owner(physics), world(w) {
    simulation.SetContactListener(this);
    simulation.SetContactFilter(this);
}

PhysicsWorld::Impl::~Impl() {
    // The world goes first; whatever still points at it lets go.
    for (const auto& body : bodies) {
        body->component->state_ = nullptr;
        body->component->physics_ = nullptr;
    }
    for (ColliderState* collider : colliders) {
        collider->component->state_ = nullptr;
        collider->component->physics_ = nullptr;
    }
}

// ---- the step ----

void PhysicsWorld::Impl::SyncSettings() {
    if (settings.Gravity() != appliedGravity) {
        appliedGravity = settings.Gravity();
        simulation.SetGravity(ToB2(appliedGravity));
        for (const auto& body : bodies) {
            if (body->enabled) {
                Wake(*body->body);
            }
        }
    }
    if (settings.TableVersion() != appliedTable) {
        appliedTable = settings.TableVersion();
        for (ColliderState* collider : colliders) {
            for (b2Fixture* fixture : collider->fixtures) {
                fixture->Refilter();
            }
            if (b2Body* body = collider->Body(); body != nullptr && !collider->fixtures.empty()) {
                Wake(*body);
            }
        }
    }
}

void PhysicsWorld::Impl::Sync() {
    SyncSettings();
    // Only what changed since the last step is taken over.
    for (const auto& body : bodies) {
        if (body->enabled && !Unchanged(*body)) {
            SyncBody(*body);
        }
    }
    ProcessPending();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderState& state = *colliders[i];
        if (state.active && state.attached && !state.pending && !Unchanged(state)) {
            SyncCollider(state);
        }
    }
    ProcessPending();
    for (const auto& body : bodies) {
        if (body->massDirty) {
            ApplyMass(*body);
        }
    }
}

void PhysicsWorld::Impl::Step(double step) {
    const float dt = static_cast<float>(step);
    Sync();
    BeginMoves(dt);
    ++steps;
    inStep = true;
    simulation.Step(dt, kVelocityIterations, kPositionIterations);
    inStep = false;
    EndMoves();
    Pull();
    UpdateOverlaps();
    CollectStays();
    DeliverQueued();
}

}  // namespace Engine
