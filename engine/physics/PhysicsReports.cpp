// Contact reports: queued while contacts begin, last and end, delivered to the components after.

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"

namespace Engine {

using PhysicsDetail::FromB2;

// ---- queueing ----

auto PhysicsWorld::Impl::SideOf(ColliderState& state) -> Side {
    Side side{&state, state.life, state.generation, {}};
    if (state.owner != nullptr && &state.owner->component->Object() != &state.component->Object()) {
        side.bodyObject = Handle<SceneObject>(state.owner->component->Object());
    }
    return side;
}

bool PhysicsWorld::Impl::Announced(const ContactRecord& record) const {
    return announced.contains(record.id * 2) || announced.contains(record.id * 2 + 1);
}

std::uint8_t PhysicsWorld::Impl::HookOf(EventKind kind, bool trigger) {
    switch (kind) {
        case EventKind::Enter:
            return trigger ? ComponentAccess::kTriggerEnterHook : ComponentAccess::kCollisionEnterHook;
        case EventKind::Stay:
            return trigger ? ComponentAccess::kTriggerStayHook : ComponentAccess::kCollisionStayHook;
        case EventKind::Exit:
            break;
    }
    return trigger ? ComponentAccess::kTriggerExitHook : ComponentAccess::kCollisionExitHook;
}

void PhysicsWorld::Impl::Queue(EventKind kind, const ContactRecord& record) {
    const std::uint8_t hooks = record.a->Hooks() | record.b->Hooks();
    if (kind == EventKind::Enter) {
        if ((hooks & (record.trigger ? ComponentAccess::kTriggerHooks : ComponentAccess::kCollisionHooks)) ==
            0) {
            return;
        }
    } else if ((hooks & HookOf(kind, record.trigger)) == 0 ||
               (kind == EventKind::Exit && !Announced(record))) {
        return;
    }
    Event& event = queue.events.emplace_back();
    event.kind = kind;
    event.contact = record.id;
    event.trigger = record.trigger;
    event.a = SideOf(*record.a);
    event.b = SideOf(*record.b);
    if (record.trigger) {
        return;
    }
    if (kind == EventKind::Stay) {
        event.live = record.contact;
    } else {
        event.snapshot = static_cast<std::uint32_t>(queue.snapshots.size());
        queue.snapshots.push_back(
            Snapshot(record.contact, *record.fixtureA, *record.fixtureB, kind != EventKind::Exit));
    }
}

bool PhysicsWorld::Impl::Resting(const b2Body& body) {
    return body.GetType() != b2_staticBody && !body.IsAwake();
}

auto PhysicsWorld::Impl::Snapshot(const b2Contact* contact, const b2Fixture& fixtureA,
                                  const b2Fixture& fixtureB, bool withPoints)
    -> PhysicsDetail::ContactSnapshot {
    PhysicsDetail::ContactSnapshot snapshot;
    if (withPoints && contact != nullptr) {
        snapshot.manifold = *contact->GetManifold();
    }
    const b2Body& bodyA = *fixtureA.GetBody();
    const b2Body& bodyB = *fixtureB.GetBody();
    snapshot.transformA = bodyA.GetTransform();
    snapshot.transformB = bodyB.GetTransform();
    snapshot.radiusA = fixtureA.GetShape()->m_radius;
    snapshot.radiusB = fixtureB.GetShape()->m_radius;
    snapshot.centerA = bodyA.GetWorldCenter();
    snapshot.centerB = bodyB.GetWorldCenter();
    snapshot.velocityA = bodyA.GetLinearVelocity();
    snapshot.velocityB = bodyB.GetLinearVelocity();
    snapshot.spinA = bodyA.GetAngularVelocity();
    snapshot.spinB = bodyB.GetAngularVelocity();
    return snapshot;
}

Collision::Details PhysicsWorld::Impl::DetailsOf(const PhysicsDetail::ContactSnapshot& snapshot, bool sideB) {
    b2WorldManifold manifold{};
    const int count = std::min(snapshot.manifold.pointCount, Collision::kMaxPoints);
    if (count > 0) {
        manifold.Initialize(&snapshot.manifold, snapshot.transformA, snapshot.radiusA, snapshot.transformB,
                            snapshot.radiusB);
    }
    const b2Vec2 at = count > 0 ? manifold.points[0] : 0.5f * (snapshot.centerA + snapshot.centerB);
    const b2Vec2 velocityA = snapshot.velocityA + b2Cross(snapshot.spinA, at - snapshot.centerA);
    const b2Vec2 velocityB = snapshot.velocityB + b2Cross(snapshot.spinB, at - snapshot.centerB);
    const Vector2 normal = count > 0 ? FromB2(manifold.normal) : Vector2{};  // from A towards B
    Collision::Details details;
    details.pointCount = count;
    for (int i = 0; i < count; ++i) {
        details.points[static_cast<std::size_t>(i)] = FromB2(manifold.points[i]);
    }
    details.normal = sideB ? normal : -normal;
    details.relativeVelocity = sideB ? FromB2(velocityA - velocityB) : FromB2(velocityB - velocityA);
    return details;
}

const b2Contact* PhysicsWorld::Impl::LiveContact(const Event& event) const {
    if (event.live == nullptr) {
        return nullptr;
    }
    const auto found = contactIndex.find(event.live);
    return found != contactIndex.end() && contacts[found->second].id == event.contact ? event.live : nullptr;
}

Collision::Details PhysicsWorld::Impl::Source::Details() const {
    if (snapshot != nullptr) {
        return DetailsOf(*snapshot, sideB);
    }
    const b2Contact* contact = impl.LiveContact(event);
    if (contact == nullptr) {
        return {};  // the contact ended during an earlier report of the batch
    }
    return DetailsOf(Snapshot(contact, *contact->GetFixtureA(), *contact->GetFixtureB(), true), sideB);
}

// ---- delivery ----

bool PhysicsWorld::Impl::Alive(const Side& side) {
    return side.state->life == side.life;
}

bool PhysicsWorld::Impl::Current(const Side& side) {
    return Alive(side) && side.state->generation == side.generation;
}

void PhysicsWorld::Impl::Deliver(const Batch& batch) {
    for (const Event& event : batch.events) {
        const PhysicsDetail::ContactSnapshot* snapshot =
            event.snapshot != kNoSnapshot ? &batch.snapshots[event.snapshot] : nullptr;
        DeliverSide(event, snapshot, 0, event.a, event.b);
        DeliverSide(event, snapshot, 1, event.b, event.a);
    }
}

bool PhysicsWorld::Impl::StillDue(const Event& event, const Side& self, const Side& other) {
    return event.kind == EventKind::Exit ? Alive(self) && Alive(other) : Current(self) && Current(other);
}

void PhysicsWorld::Impl::DeliverSide(const Event& event, const PhysicsDetail::ContactSnapshot* snapshot,
                                     std::uint64_t side, const Side& self, const Side& other) {
    if (!StillDue(event, self, other)) {
        return;
    }
    const std::uint64_t key = event.contact * 2 + side;
    if (event.kind == EventKind::Enter) {
        announced.insert(key);
    } else if (event.kind == EventKind::Exit && announced.erase(key) == 0) {
        return;
    }
    ColliderState& state = *self.state;
    RefreshListeners(state.ownListeners, &state.component->Object());  // callbacks may add components
    // The exit of a contact the collider had on a body it has left goes to that body's object.
    const SceneObject* bodyObject = self.bodyObject.Get();
    const SceneObject* ownerObject = state.owner != nullptr ? &state.owner->component->Object() : nullptr;
    ColliderState::Listeners formerBody;
    ColliderState::Listeners& bodyListeners = bodyObject == ownerObject ? state.bodyListeners : formerBody;
    RefreshListeners(bodyListeners, bodyObject);
    const std::uint8_t hook = HookOf(event.kind, event.trigger);
    const bool ownHears = (state.ownListeners.hooks & hook) != 0;
    const bool bodyHears = bodyObject != nullptr && (bodyListeners.hooks & hook) != 0;
    if (!ownHears && !bodyHears) {
        return;
    }
    Collision collision;
    const Source source(*this, event, snapshot, side == 1);
    if (!event.trigger) {
        collision.collider = other.state->component;
        collision.object = &collision.collider->Object();
        collision.body = other.state->owner != nullptr ? other.state->owner->component : nullptr;
        collision.ownCollider = state.component;
        collision.source_ = &source;
    }
    if (ownHears) {
        DeliverToObject(state.component->Object(), nullptr, event, self, other, collision,
                        state.ownListeners);
    }
    if (bodyHears && StillDue(event, self, other)) {
        DeliverToObject(*self.bodyObject, &self.bodyObject, event, self, other, collision, bodyListeners);
    }
}

void PhysicsWorld::Impl::DeliverToObject(SceneObject& object, const Handle<SceneObject>* handle,
                                         const Event& event, const Side& self, const Side& other,
                                         const Collision& collision,
                                         const ColliderState::Listeners& listeners) {
    const std::uint8_t hook = HookOf(event.kind, event.trigger);
    for (std::size_t i = 0;; ++i) {
        if (!StillDue(event, self, other) || (handle != nullptr && *handle == nullptr)) {
            return;
        }
        const auto& components = object.Components();
        if (i >= components.size()) {
            return;
        }
        // Components without the hook are passed over while the object's components are the
        // ones the listeners were taken from (a callback may add more).
        Component& component = *components[i];
        if (component.Enabled() && (!listeners.Current(object) || listeners.Hears(i, hook))) {
            Invoke(component, event, *other.state->component, collision);
        }
    }
}

void PhysicsWorld::Impl::Invoke(Component& component, const Event& event, Collider& other,
                                const Collision& collision) {
    switch (event.kind) {
        case EventKind::Enter:
            event.trigger ? ComponentAccess::TriggerEnter(component, other)
                          : ComponentAccess::CollisionEnter(component, collision);
            break;
        case EventKind::Stay:
            event.trigger ? ComponentAccess::TriggerStay(component, other)
                          : ComponentAccess::CollisionStay(component, collision);
            break;
        case EventKind::Exit:
            event.trigger ? ComponentAccess::TriggerExit(component, other)
                          : ComponentAccess::CollisionExit(component, collision);
            break;
    }
}

void PhysicsWorld::Impl::Flush() {
    if (inStep || queue.events.empty()) {
        return;
    }
    Batch batch = std::move(queue);
    queue = Batch{};
    Deliver(batch);
}

void PhysicsWorld::Impl::DeliverQueued() {
    Batch batch = std::move(queue);
    queue = std::move(spareBatch);
    queue.Clear();
    Deliver(batch);
    batch.Clear();
    spareBatch = std::move(batch);  // keeps its capacity for the next step
}

void PhysicsWorld::Impl::CollectStays() {
    for (const ContactRecord& record : contacts) {
        if (record.beganStep < steps &&
            !(Resting(*record.fixtureA->GetBody()) && Resting(*record.fixtureB->GetBody()))) {
            Queue(EventKind::Stay, record);
        }
    }
}

}  // namespace Engine
