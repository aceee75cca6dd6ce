// PhysicsWorld's simulation as a whole: its lifetime, taking over the scene, the fixed step.

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"

namespace Engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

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
    for (const auto& body : bodies) {
        if (body->enabled) {
            SyncBody(*body);
        }
    }
    ProcessPending();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderState& state = *colliders[i];
        if (state.active && state.attached && !state.pending) {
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
