// PhysicsWorld's simulation as a whole: its lifetime, taking over the scene, the fixed step.

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"

namespace Engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr std::uint8_t kStayHooks = ComponentAccess::kTriggerStayHook | ComponentAccess::kCollisionStayHook;

using PhysicsDetail::BodyState;
using PhysicsDetail::ColliderState;

// Whether nothing the sync takes over changed on a body since it last did: fields and transform.
bool Unchanged(const BodyState& state) {
    const Body2D& body = *state.component;
    return state.transform->Version() == state.seenVersion && body.bodyType == state.type &&
           body.gravityScale == state.gravityScale && body.linearDrag == state.linearDrag &&
           body.angularDrag == state.angularDrag && body.fixedRotation == state.fixedRotation &&
           body.mass == state.mass && body.useAutoMass == state.useAutoMass;
}

// Whether the components of the objects a collider reports to are the ones its listeners were
// taken from.
bool ListenersCurrent(const ColliderState& state) {
    return state.ownListeners.Current(*state.sceneObject) &&
           (state.owner == nullptr || state.onOwnBody ||
            state.bodyListeners.Current(state.owner->component->Object()));
}

// Whether a collider's transform is the one it last took over. One on the object of an enabled
// body shares the body's transform, which the sync has just taken over.
bool SameTransform(const ColliderState& state) {
    if (state.onOwnBody && state.owner->enabled) {
        return state.seenVersion == state.owner->seenVersion;
    }
    return state.sceneObject->GetTransform().Version() == state.seenVersion;
}

// The same for a built collider: transform, trigger flag, material, density, the objects' layer and
// components (unless the world's structure, which covers both, stayed as it was since the last
// sync) and (last, as it asks the collider) the shape.
bool Unchanged(const ColliderState& state, bool sameStructure) {
    const Collider& collider = *state.component;
    const PhysicsMaterial* material = collider.sharedMaterial.get();
    return SameTransform(state) && collider.isTrigger == state.built.isTrigger &&
           material == state.material &&
           (material == nullptr ||
            (material->friction == state.friction && material->bounciness == state.bounciness)) &&
           collider.density == state.density &&
           (sameStructure || (state.sceneObject->Layer() == state.builtLayer && ListenersCurrent(state))) &&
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
    // Only what changed since the last step is taken over; masses only if anything was.
    bool kinematic = false;
    bool changed = !pending.empty();
    for (const auto& entry : bodies) {
        BodyState& body = *entry;
        if (body.enabled) {
            if (!Unchanged(body)) {
                SyncBody(body);
                changed = true;
            }
            kinematic = kinematic || body.type == BodyType::Kinematic;
        }
        changed = changed || body.massDirty;
    }
    kinematicBodies = kinematic;
    ProcessPending();
    // Layers and components change only where the world's structure does.
    const std::uint64_t structure = world.StructureVersion();
    const bool sameStructure = structure == syncedStructure;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderState& state = *colliders[i];
        if (state.active && state.attached && !state.pending && !Unchanged(state, sameStructure)) {
            SyncCollider(state);
            changed = true;
        }
    }
    if (!sameStructure) {
        // Hooks change with components; while those stay, what they were still holds, and the
        // colliders (re)built meanwhile added theirs.
        std::uint8_t hooks = 0;
        for (const ColliderState* state : colliders) {
            hooks |= state->Hooks();
        }
        heardHooks = hooks;
    }
    changed = changed || !pending.empty();
    ProcessPending();
    syncedStructure = structure;
    if (!changed) {
        return;
    }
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
    if (kinematicBodies || !overlapIndex.empty()) {
        UpdateOverlaps();
    }
    if ((heardHooks & kStayHooks) != 0) {
        CollectStays();
    }
    DeliverQueued();
}

}  // namespace Engine
