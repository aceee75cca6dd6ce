// Colliders into Box2D: their states, the body each belongs to, the fixtures made from their shapes.

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"

namespace Engine {

using PhysicsDetail::Radians;
using PhysicsDetail::ToB2;

// ---- registration ----

auto PhysicsWorld::Impl::Acquire() -> ColliderState& {
    // A freed state is reused before the pool grows. The pool holds each state through a
    // unique_ptr, so its address stays put while the pool gets longer; fixtures and contact
    // records keep that address as a raw pointer.
    if (freeColliders.empty()) {
        colliderPool.push_back(std::make_unique<ColliderState>());
        return *colliderPool.back();
    }
    ColliderState* state = freeColliders.back();
    freeColliders.pop_back();
    return *state;
}

// Makes no fixtures: those wait for EnableCollider to mark the state and ProcessPending to build
// it. Registering twice changes nothing.
void PhysicsWorld::Impl::RegisterCollider(Collider& component) {
    if (component.state_ != nullptr) {
        return;
    }
    ColliderState& state = Acquire();
    state.component = &component;
    state.sceneObject = &component.Object();
    state.index = colliders.size();
    colliders.push_back(&state);
    component.state_ = &state;
    component.physics_ = &owner;
}

// The order matters: the exits queued by Detach are delivered by Flush while component and state
// are still linked, and the state is wiped and given back after that.
void PhysicsWorld::Impl::UnregisterCollider(Collider& component) {
    ColliderState* state = component.state_;
    if (state == nullptr) {
        return;
    }
    state->active = false;
    Detach(*state);
    Flush();  // the exits go out while the collider still exists
    if (state->pending) {
        std::erase(pending, state);
    }
    // Read after Flush, since a hook that unregisters another collider can move this one. The last
    // entry fills the gap: removing index 1 of 4 puts entry 3 in slot 1 and sets its index to 1.
    const std::size_t index = state->index;
    if (index + 1 != colliders.size()) {
        colliders[index] = colliders.back();
        colliders[index]->index = index;
    }
    colliders.pop_back();
    // The count outlives the reset: a queued report that noted life 4 fails Alive once the state
    // stands at 5, even when another collider has taken the state over. Current tests the life
    // too, so the generation may start over.
    const std::uint64_t life = state->life + 1;
    *state = ColliderState{};
    state->life = life;
    freeColliders.push_back(state);
    component.state_ = nullptr;
    component.physics_ = nullptr;
}

void PhysicsWorld::Impl::EnableCollider(Collider& component, bool enabled) {
    ColliderState* state = component.state_;
    if (state == nullptr || state->active == enabled) {
        return;
    }
    // Set before Flush runs any hook, so a hook that enables the collider again is not mistaken
    // for a repeat. Enabling is deferred to ProcessPending, while disabling takes the fixtures
    // away at once.
    state->active = enabled;
    if (enabled) {
        MarkPending(*state);
        return;
    }
    Detach(*state);
    Flush();
}

void PhysicsWorld::Impl::MarkPending(ColliderState& state) {
    if (!state.pending) {
        state.pending = true;
        pending.push_back(&state);
    }
}

void PhysicsWorld::Impl::ProcessPending() {
    while (!pending.empty()) {
        // The list is moved out so that marks made during a Build go to a fresh one and cannot
        // disturb this loop; the outer loop then picks them up.
        const std::vector<ColliderState*> due = std::move(pending);
        pending.clear();
        for (ColliderState* state : due) {
            if (state->pending) {
                // Cleared before Build, so a new mark made meanwhile is queued again. A collider
                // disabled since it was marked loses its mark here without being built.
                state->pending = false;
                if (state->active) {
                    Build(*state);
                }
            }
        }
    }
}

// ---- attachment to bodies ----

auto PhysicsWorld::Impl::FindOwner(const Collider& collider) -> BodyState* {
    // The nearest registered body wins, starting at the collider's own object and going up through
    // the parents. A Body2D without a state is passed over, and null means the collider needs a
    // static body of its own.
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const Body2D* body : t->Object().GetComponents<Body2D>()) {
            if (body->state_ != nullptr) {
                return body->state_;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::Build(ColliderState& state) {
    BodyState* body = FindOwner(*state.component);
    // A collider without a Body2D has a null owner both before and after it is attached, so the
    // attached flag is needed to tell the two apart. With the same owner, the attachment stays and
    // just the fixtures are replaced.
    if (!state.attached || body != state.owner) {
        Detach(state);
        Attach(state, body);
    } else {
        DestroyFixtures(state);
    }
    CreateFixtures(state);
}

// Expects a detached state, as Build leaves it: either owner or internalBody is then set, not
// both.
void PhysicsWorld::Impl::Attach(ColliderState& state, BodyState* body) {
    if (body != nullptr) {
        state.owner = body;
        state.onOwnBody = &body->component->Object() == state.sceneObject;
        body->colliders.push_back(&state);
    } else {
        const Transform& transform = state.component->GetTransform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(transform.Position().XY());
        def.angle = Radians(transform.Rotation());
        state.internalBody = simulation.CreateBody(&def);
    }
    state.attached = true;
    state.ownListeners = {};
    state.bodyListeners = {};
    SyncListening(state);
}

void PhysicsWorld::Impl::Detach(ColliderState& state) {
    // Fixtures go first, while the owner is still set: the exits queued on the way read it in
    // SideOf to note which body's object must hear them.
    DestroyFixtures(state);
    if (state.owner != nullptr) {
        std::erase(state.owner->colliders, &state);
        state.owner->massDirty = true;
        state.owner = nullptr;
        state.onOwnBody = false;
    }
    if (state.internalBody != nullptr) {
        simulation.DestroyBody(state.internalBody);
        state.internalBody = nullptr;
    }
    state.attached = false;
}

void PhysicsWorld::Impl::DestroyFixtures(ColliderState& state) {
    if (!state.fixtures.empty()) {
        // Overlap records have no Box2D contact that would end with the fixture. They must go
        // before the fixtures do, because queueing their exit and removing their key both use the
        // fixture pointers.
        EndOverlapsOf(state);
        b2Body* body = state.Body();
        for (b2Fixture* fixture : state.fixtures) {
            body->DestroyFixture(fixture);  // ends its contacts
        }
        state.fixtures.clear();
        if (state.owner != nullptr) {
            state.owner->massDirty = true;
        }
    }
    // Raised even when there were no fixtures. Enters queued for the earlier generation are
    // dropped by Current, while exits need just the same life and still go out.
    ++state.generation;
}

// ---- fixtures ----

ColliderGeometry PhysicsWorld::Impl::Measure(const ColliderState& state) {
    return ColliderGeometry::Measure(*state.component, BodyFrame(state));
}

// Holds both shapes by value, with the flag choosing the one in use. Shape() refers into the
// piece, so the piece must outlive the reference.
struct PhysicsWorld::Impl::Piece {
    bool circle = false;
    b2CircleShape circleShape;
    b2PolygonShape polygonShape;

    const b2Shape& Shape() const {
        return circle ? static_cast<const b2Shape&>(circleShape) : static_cast<const b2Shape&>(polygonShape);
    }
};

auto PhysicsWorld::Impl::Pieces(const ColliderState& state, const ColliderGeometry& geometry)
    -> std::vector<Piece> {
    // b2PolygonShape::Set takes no more corners than this, so the geometry gets the limit when it
    // is asked for its pieces.
    constexpr auto kMaxCorners = static_cast<std::size_t>(b2_maxPolygonVertices);
    std::vector<Piece> pieces;
    for (const ColliderGeometry::Piece& part : geometry.Pieces(kMaxCorners, b2_linearSlop)) {
        Piece& piece = pieces.emplace_back();
        piece.circle = part.circle;
        if (part.circle) {
            piece.circleShape.m_radius = part.radius;
            piece.circleShape.m_p = ToB2(part.center);
        } else {
            std::vector<b2Vec2> corners;
            for (const Vector2 corner : part.corners) {
                corners.push_back(ToB2(corner));
            }
            piece.polygonShape.Set(corners.data(), static_cast<int32>(corners.size()));
        }
    }
    // An empty result is not an error in itself; it is logged when the outline has no area either.
    // Callers get the empty list in both cases.
    if (pieces.empty() && !geometry.OutlineHasArea(kMaxCorners)) {
        Log::Error("PolygonCollider: the outline has no area; the collider has no shape",
                   state.component->Object().Name());
    }
    return pieces;
}

// Appends to state.fixtures, so the old ones must be gone already. The fixtures keep the order of
// Pieces, which Reshape relies on to pair them by index.
void PhysicsWorld::Impl::CreateFixtures(ColliderState& state) {
    const Collider& collider = *state.component;
    ColliderGeometry geometry = Measure(state);
    state.builtLayer = collider.Object().Layer();
    state.seenVersion = collider.GetTransform().Version();
    state.material = collider.sharedMaterial.get();
    state.friction = collider.Friction();
    state.bounciness = collider.Bounciness();
    state.density = collider.density;

    b2Body* body = state.Body();
    b2FixtureDef def;
    // Box2D gets the clamped values while the state keeps the raw ones: a friction of -0.5 stays
    // -0.5 in the state and becomes 0 on the fixture.
    def.friction = std::max(0.0f, state.friction);
    def.restitution = std::max(0.0f, state.bounciness);
    def.density = std::max(0.0f, state.density);
    def.isSensor = geometry.isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&state);
    for (const Piece& piece : Pieces(state, geometry)) {
        // CreateFixture clones the shape, so it may point into a list that ends with this loop.
        def.shape = &piece.Shape();
        state.fixtures.push_back(body->CreateFixture(&def));
    }
    state.built = std::move(geometry);
    if (state.owner != nullptr) {
        state.owner->massDirty = true;
    }
    SyncListening(state);
    WakeAround(*body);
}

// Overwrites the shapes in place, so the fixtures, their contacts and the generation live on and
// no exit and enter are queued for the change itself. Friction, density and layer stay as
// CreateFixtures set them on this path.
void PhysicsWorld::Impl::Reshape(ColliderState& state) {
    ColliderGeometry geometry = Measure(state);
    const std::vector<Piece> pieces = Pieces(state, geometry);
    const auto sameType = [](const Piece& piece, const b2Fixture* fixture) {
        return piece.Shape().GetType() == fixture->GetType();
    };
    // Two empty lists would compare equal, hence the separate test. A different count or type,
    // such as a polygon turned circle, needs new fixtures and goes through Build.
    if (pieces.empty() ||
        !std::equal(pieces.begin(), pieces.end(), state.fixtures.begin(), state.fixtures.end(), sameType)) {
        Build(state);
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        b2Shape* shape = state.fixtures[i]->GetShape();
        if (pieces[i].circle) {
            *static_cast<b2CircleShape*>(shape) = pieces[i].circleShape;
        } else {
            *static_cast<b2PolygonShape*>(shape) = pieces[i].polygonShape;
        }
    }
    b2Body* body = state.Body();
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the fixtures' bounds
    state.built = std::move(geometry);
    if (state.owner != nullptr) {
        state.owner->massDirty = true;
    }
    WakeAround(*body);
}

}  // namespace Engine
