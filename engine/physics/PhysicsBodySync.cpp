// Each Body2D's Box2D body, kept in step with the component and its transform.
//
// Sections:
//   registration     making, removing and enabling bodies (colliders below re-attach to them)
//   fields and mass  the component's fields into the body; mass and inertia
//   poses both ways  transforms moved by code into the bodies, simulated poses back out
//   scripted moves   MovePosition / MoveRotation, reached within one step

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"

namespace Engine {
namespace {

// Floor for the configured mass: Box2D would turn a mass of zero or less into 1.
constexpr float kMinimumMass = 1e-4f;

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        // Dynamic leaves the switch, so the final return also covers a value outside the enum.
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

using PhysicsDetail::Degrees;
using PhysicsDetail::QueryAdapter;
using PhysicsDetail::Radians;
using PhysicsDetail::ToB2;
using PhysicsDetail::Wake;

// ---- registration ----

auto PhysicsWorld::Impl::Prepare(const Body2D& component) -> BodyState* {
    // Brings a body up to date before a call such as Move acts on it; nullptr means it is not
    // registered. Mass comes last because it is derived from the fixtures, which pending colliders
    // can still change.
    BodyState* state = component.state_;
    if (state == nullptr) {
        return nullptr;
    }
    ProcessPending();
    if (component.GetTransform().Version() != state->seenVersion) {
        PushPose(*state);
    }
    if (state->massDirty) {
        ApplyMass(*state);
    }
    return state;
}

void PhysicsWorld::Impl::RegisterBody(Body2D& component) {
    if (component.state_ != nullptr) {
        return;
    }
    auto state = std::make_unique<BodyState>();
    state->component = &component;
    state->transform = &component.GetTransform();
    // The state remembers its slot in bodies, so UnregisterBody can remove it without a search.
    state->index = bodies.size();
    const Transform& transform = *state->transform;
    b2BodyDef def;
    def.type = ToB2(component.bodyType);
    def.position = ToB2(transform.Position().XY());
    def.angle = Radians(transform.Rotation());
    def.linearVelocity = ToB2(component.pendingVelocity_);
    def.angularVelocity = Radians(component.pendingAngularVelocity_);
    // Starts disabled; EnableBody refreshes the fields and pose before the body joins the
    // simulation.
    def.enabled = false;
    state->body = simulation.CreateBody(&def);
    state->seenVersion = transform.Version();
    state->pulledPosition = def.position;
    state->pulledAngle = def.angle;
    // Set before ApplyFields, so a new body does not go through the type change branch there.
    state->type = component.bodyType;
    ApplyFields(*state);
    component.state_ = state.get();
    component.physics_ = &owner;
    bodies.push_back(std::move(state));
    // Runs once the component has its state, since colliders on this object or below may now have
    // a nearer body than the one they hang on.
    ClaimColliders(component.Object(), component);
}

// Marks the active colliders of a subtree for re-attachment. The walk stops at an object with
// another registered body, because the colliders from there down already have that body.
void PhysicsWorld::Impl::ClaimColliders(SceneObject& object, const Body2D& body) {
    for (Body2D* other : object.GetComponents<Body2D>()) {
        if (other != &body && other->state_ != nullptr) {
            return;
        }
    }
    for (Collider* collider : object.GetComponents<Collider>()) {
        if (collider->state_ != nullptr && collider->state_->active) {
            MarkPending(*collider->state_);
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        ClaimColliders(child->Object(), body);
    }
}

void PhysicsWorld::Impl::UnregisterBody(Body2D& component) {
    BodyState* state = component.state_;
    if (state == nullptr) {
        return;
    }
    // A copy, because detaching may change state->colliders while the loop runs.
    const std::vector<ColliderState*> attached = state->colliders;
    for (ColliderState* collider : attached) {
        Detach(*collider);
        if (collider->active) {
            MarkPending(*collider);  // to a body further up, or a static body of its own
        }
    }
    simulation.DestroyBody(state->body);
    // movers holds raw pointers, so an entry left behind would dangle in BeginMoves.
    std::erase(movers, state);
    // Read now because the state is destroyed when its slot is overwritten or popped.
    const std::size_t index = state->index;
    component.state_ = nullptr;
    component.physics_ = nullptr;
    // The last body fills the gap: with five bodies and index 1, the one in slot 4 moves to slot 1
    // and takes index 1. The last body itself needs no move and is just popped.
    if (index + 1 != bodies.size()) {
        bodies[index] = std::move(bodies.back());
        bodies[index]->index = index;
    }
    bodies.pop_back();
    Flush();
}

void PhysicsWorld::Impl::EnableBody(Body2D& component, bool enabled) {
    BodyState* state = component.state_;
    if (state == nullptr || state->enabled == enabled) {
        return;
    }
    state->enabled = enabled;
    if (enabled) {
        // Fields and pose are refreshed while the body is still disabled, so it does not enter at
        // an outdated place. WakeAround has to follow SetEnabled because it ignores disabled
        // bodies.
        ApplyFields(*state);
        PushPose(*state);
        state->body->SetEnabled(true);
        WakeAround(*state->body);
        return;
    }
    EndOverlapsOf(*state);
    state->body->SetEnabled(false);  // ends its contacts
    // A move still waiting is dropped, so enabling the body again does not send it to an old
    // target.
    if (state->moving) {
        ClearMove(*state);
        std::erase(movers, state);
    }
    Flush();
}

// ---- fields and mass ----

void PhysicsWorld::Impl::ApplyFields(BodyState& state) {
    // The state holds the values applied last, so only differences reach Box2D. Mass changes are
    // just flagged here and applied later by ApplyMass.
    const Body2D& component = *state.component;
    b2Body& body = *state.body;
    if (component.bodyType != state.type || body.GetType() != ToB2(component.bodyType)) {
        state.type = component.bodyType;
        EndOverlapsOf(state);
        body.SetType(ToB2(state.type));  // ends its contacts
        // Box2D recomputes the mass from the fixtures in SetType, which discards a configured
        // mass.
        state.massDirty = true;
    }
    if (component.gravityScale != state.gravityScale) {
        state.gravityScale = component.gravityScale;
        body.SetGravityScale(state.gravityScale);
        // A sleeping body would not react to the new gravity scale.
        Wake(body);
    }
    if (component.linearDrag != state.linearDrag) {
        state.linearDrag = component.linearDrag;
        // The state keeps the unclamped value: with a drag of -1 the body gets 0, yet the next
        // comparison still finds no change.
        body.SetLinearDamping(std::max(0.0f, state.linearDrag));
    }
    if (component.angularDrag != state.angularDrag) {
        state.angularDrag = component.angularDrag;
        body.SetAngularDamping(std::max(0.0f, state.angularDrag));
    }
    if (component.fixedRotation != state.fixedRotation) {
        state.fixedRotation = component.fixedRotation;
        body.SetFixedRotation(state.fixedRotation);
        // SetFixedRotation also resets the mass data to the fixtures' values.
        state.massDirty = true;
    }
    if (component.mass != state.mass || component.useAutoMass != state.useAutoMass) {
        state.mass = component.mass;
        state.useAutoMass = component.useAutoMass;
        state.massDirty = true;
    }
}

void PhysicsWorld::Impl::ApplyMass(BodyState& state) {
    state.massDirty = false;
    b2Body& body = *state.body;
    // Box2D gives mass only to dynamic bodies. A later change to dynamic sets the flag again in
    // ApplyFields.
    if (body.GetType() != b2_dynamicBody) {
        return;
    }
    // Starts again from shapes and densities, so the ratio below is not applied on top of an
    // earlier scaling.
    body.ResetMassData();
    if (state.useAutoMass) {
        return;
    }
    b2MassData data;
    body.GetMassData(&data);
    const float target = std::max(state.mass, kMinimumMass);
    const float centre = b2Dot(data.center, data.center);
    // Box2D gives the inertia about the body's origin, so the share of the centre's offset is
    // taken off, the rest scaled with the mass, and the share added back. With mass 2, centre (1,
    // 0), inertia 3 and target 4, the central part is 1, the ratio 2 and the result 1 * 2 + 4 * 1
    // = 6.
    const float centralInertia = data.I - data.mass * centre;
    const float ratio = data.mass > 0.0f ? target / data.mass : 1.0f;
    data.I = centralInertia > 0.0f ? centralInertia * ratio + target * centre : 0.0f;
    data.mass = target;
    body.SetMassData(&data);
}

// ---- poses both ways ----

void PhysicsWorld::Impl::PushPose(BodyState& state) {
    const Transform& transform = state.component->GetTransform();
    const b2Vec2 position = ToB2(transform.Position().XY());
    const float angle = Radians(transform.Rotation());
    state.body->SetTransform(position, angle);
    // Recording the version and pose marks both sides as equal: SyncBody does not push again, and
    // Pull does not write the same pose back.
    state.seenVersion = transform.Version();
    state.pulledPosition = position;
    state.pulledAngle = angle;
    WakeAround(*state.body);
}

// Wakes the body, those it has contacts with and those whose boxes it overlaps now. The box query
// is needed after a teleport, when Box2D has not yet made contacts at the new place.
void PhysicsWorld::Impl::WakeAround(b2Body& body) {
    if (!body.IsEnabled()) {
        return;
    }
    Wake(body);
    for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
        Wake(*edge->other);
    }
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        b2AABB box;
        // Child 0 is enough because circles and polygons have a single child.
        fixture->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        QueryAdapter query([](b2Fixture* found) {
            Wake(*found->GetBody());
            // Returning true continues the query to the next fixture.
            return true;
        });
        simulation.QueryAABB(&query, box);
    }
}

void PhysicsWorld::Impl::SyncBody(BodyState& state) {
    ApplyFields(state);
    if (state.component->GetTransform().Version() != state.seenVersion) {
        PushPose(state);
    }
}

void PhysicsWorld::Impl::Pull() {
    for (const auto& entry : bodies) {
        BodyState& state = *entry;
        if (!state.enabled || state.type == BodyType::Static || !state.body->IsAwake()) {
            continue;
        }
        const b2Vec2 position = state.body->GetPosition();
        const float angle = state.body->GetAngle();
        // Compared exactly: an unmoved body leaves its transform and version alone, so nothing has
        // to be measured again.
        if (position == state.pulledPosition && angle == state.pulledAngle) {
            continue;
        }
        // The body's colliders move with it and stay where they are on it: those that were up to
        // date still are, so the next sync need not measure them again. (A collider on the body's
        // own object shares its transform.)
        Transform& transform = *state.transform;
        // Taken before the pose is written, because the write changes the version. A collider on
        // the body's object that saw version 7 when this is 7 is moved on to the new version
        // afterwards; one that saw 6 stays outdated, and SyncCollider still handles its change.
        const std::uint64_t before = transform.Version();
        for (ColliderState* collider : state.colliders) {
            collider->upToDate =
                collider->seenVersion ==
                (collider->onOwnBody ? before : collider->sceneObject->GetTransform().Version());
        }
        transform.SetPlanarPose({position.x, position.y}, Degrees(angle));
        state.pulledPosition = position;
        state.pulledAngle = angle;
        // Keeps SyncBody from pushing the simulated pose back as if code had moved the object.
        state.seenVersion = transform.Version();
        for (ColliderState* collider : state.colliders) {
            if (collider->upToDate) {
                collider->seenVersion =
                    collider->onOwnBody ? state.seenVersion : collider->sceneObject->GetTransform().Version();
            }
        }
    }
}

// ---- scripted moves ----

void PhysicsWorld::Impl::Move(Body2D& component, std::optional<b2Vec2> position, std::optional<float> angle) {
    // Calls before the next step add up: a position and an angle are both kept, while a second
    // position replaces the first. The moving flag keeps the body from entering movers twice.
    BodyState* state = Prepare(component);
    if (state == nullptr) {
        return;
    }
    if (position) {
        state->positionTarget = position;
    }
    if (angle) {
        state->angleTarget = angle;
    }
    if (!state->moving) {
        state->moving = true;
        movers.push_back(state);
    }
}

// Leaves movers alone; the caller has to take the state off the list.
void PhysicsWorld::Impl::ClearMove(BodyState& state) {
    state.moving = false;
    state.positionTarget.reset();
    state.angleTarget.reset();
}

// Turns targets into velocities that cover the distance in one step, so contacts are met on the
// way. step must be greater than zero because the distance is divided by it.
void PhysicsWorld::Impl::BeginMoves(float step) {
    for (BodyState* state : movers) {
        b2Body& body = *state->body;
        if (!state->enabled) {
            continue;
        }
        // Static bodies are not moved by velocity, so they are placed on the target directly.
        if (body.GetType() == b2_staticBody) {
            body.SetTransform(state->positionTarget.value_or(body.GetPosition()),
                              state->angleTarget.value_or(body.GetAngle()));
            continue;
        }
        state->savedVelocity = body.GetLinearVelocity();
        state->savedAngularVelocity = body.GetAngularVelocity();
        // A dynamic body's velocity is damped (and pulled by gravity) before it moves the body.
        const bool dynamic = body.GetType() == b2_dynamicBody;
        if (state->positionTarget) {
            b2Vec2 velocity = (1.0f / step) * (*state->positionTarget - body.GetPosition());
            if (dynamic) {
                // Cancels in advance what Box2D does to the velocity. With a step of 0.02, a
                // target 0.1 away needs speed 5; damping 1 raises that to 5.1, and gravity of -10
                // at scale 1 adds 0.2 upwards.
                velocity = (1.0f + step * body.GetLinearDamping()) * velocity -
                           (step * body.GetGravityScale()) * simulation.GetGravity();
            }
            body.SetLinearVelocity(velocity);
        }
        if (state->angleTarget) {
            const float damping = dynamic ? 1.0f + step * body.GetAngularDamping() : 1.0f;
            body.SetAngularVelocity(damping * (*state->angleTarget - body.GetAngle()) / step);
        }
        Wake(body);
    }
}

// Finishes the moves after the step. A dynamic body stays where the solver left it, as contacts
// may have stopped it short. Velocities that were replaced for the move are put back, so it leaves
// no extra speed behind.
void PhysicsWorld::Impl::EndMoves() {
    for (BodyState* state : movers) {
        b2Body& body = *state->body;
        if (state->enabled && body.GetType() != b2_staticBody) {
            if (body.GetType() == b2_kinematicBody) {  // exactly on target
                body.SetTransform(state->positionTarget.value_or(body.GetPosition()),
                                  state->angleTarget.value_or(body.GetAngle()));
            }
            if (state->positionTarget) {
                body.SetLinearVelocity(state->savedVelocity);
            }
            if (state->angleTarget) {
                body.SetAngularVelocity(state->savedAngularVelocity);
            }
        }
        // The flag is reset together with the list below; otherwise Move would not queue this body
        // again.
        ClearMove(*state);
    }
    movers.clear();
}

}  // namespace Engine
