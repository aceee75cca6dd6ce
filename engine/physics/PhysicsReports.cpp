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

void PhysicsWorld::Impl::Queue(EventKind kind, const ContactRecord& record) {
    if (!record.a->listens && !record.b->listens && (kind != EventKind::Exit || !Announced(record))) {
        return;
    }
    Event& event = queue.emplace_back();
    event.kind = kind;
    event.contact = record.id;
    event.trigger = record.trigger;
    event.a = SideOf(*record.a);
    event.b = SideOf(*record.b);
    if (!record.trigger) {
        FillCollisions(event, record, kind != EventKind::Exit);
    }
}

void PhysicsWorld::Impl::FillCollision(Collision& collision, const ColliderState& other,
                                       const ColliderState& own, const b2WorldManifold& manifold,
                                       int pointCount, Vector2 normal, Vector2 relativeVelocity) {
    collision.collider = other.component;
    collision.object = &other.component->Object();
    collision.body = other.owner != nullptr ? other.owner->component : nullptr;
    collision.ownCollider = own.component;
    collision.pointCount = pointCount;
    for (int i = 0; i < pointCount; ++i) {
        collision.points[static_cast<std::size_t>(i)] = FromB2(manifold.points[i]);
    }
    collision.normal = normal;
    collision.relativeVelocity = relativeVelocity;
}

void PhysicsWorld::Impl::FillCollisions(Event& event, const ContactRecord& record, bool withPoints) {
    b2WorldManifold manifold{};
    int count = 0;
    if (withPoints && record.contact != nullptr && record.contact->GetManifold()->pointCount > 0) {
        record.contact->GetWorldManifold(&manifold);
        count = std::min(record.contact->GetManifold()->pointCount, Collision::kMaxPoints);
    }
    const b2Body* bodyA = record.fixtureA->GetBody();
    const b2Body* bodyB = record.fixtureB->GetBody();
    const b2Vec2 at =
        count > 0 ? manifold.points[0] : 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
    const Vector2 velocityA = FromB2(bodyA->GetLinearVelocityFromWorldPoint(at));
    const Vector2 velocityB = FromB2(bodyB->GetLinearVelocityFromWorldPoint(at));
    const Vector2 normal = count > 0 ? FromB2(manifold.normal) : Vector2{};  // from A towards B
    FillCollision(event.forA, *record.b, *record.a, manifold, count, -normal, velocityB - velocityA);
    FillCollision(event.forB, *record.a, *record.b, manifold, count, normal, velocityA - velocityB);
}

// ---- delivery ----

bool PhysicsWorld::Impl::Alive(const Side& side) {
    return side.state->life == side.life;
}

bool PhysicsWorld::Impl::Current(const Side& side) {
    return Alive(side) && side.state->generation == side.generation;
}

void PhysicsWorld::Impl::Deliver(std::vector<Event>& batch) {
    for (const Event& event : batch) {
        DeliverSide(event, 0, event.a, event.b, event.forA);
        DeliverSide(event, 1, event.b, event.a, event.forB);
    }
}

bool PhysicsWorld::Impl::StillDue(const Event& event, const Side& self, const Side& other) {
    return event.kind == EventKind::Exit ? Alive(self) && Alive(other) : Current(self) && Current(other);
}

void PhysicsWorld::Impl::DeliverSide(const Event& event, std::uint64_t side, const Side& self,
                                     const Side& other, const Collision& collision) {
    if (!StillDue(event, self, other)) {
        return;
    }
    const std::uint64_t key = event.contact * 2 + side;
    if (event.kind == EventKind::Enter) {
        announced.insert(key);
    } else if (event.kind == EventKind::Exit && announced.erase(key) == 0) {
        return;
    }
    DeliverToObject(self.state->component->Object(), nullptr, event, self, other, collision);
    if (self.bodyObject != nullptr && StillDue(event, self, other)) {
        DeliverToObject(*self.bodyObject, &self.bodyObject, event, self, other, collision);
    }
}

void PhysicsWorld::Impl::DeliverToObject(SceneObject& object, const Handle<SceneObject>* handle,
                                         const Event& event, const Side& self, const Side& other,
                                         const Collision& collision) {
    for (std::size_t i = 0;; ++i) {
        if (!StillDue(event, self, other) || (handle != nullptr && *handle == nullptr)) {
            return;
        }
        const auto& components = object.Components();
        if (i >= components.size()) {
            return;
        }
        Component& component = *components[i];
        if (component.Enabled()) {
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
    if (inStep || queue.empty()) {
        return;
    }
    std::vector<Event> batch = std::move(queue);
    queue.clear();
    Deliver(batch);
}

void PhysicsWorld::Impl::DeliverQueued() {
    std::vector<Event> batch = std::move(queue);
    queue = std::move(spareBatch);
    queue.clear();
    Deliver(batch);
    batch.clear();
    spareBatch = std::move(batch);  // keeps its capacity for the next step
}

void PhysicsWorld::Impl::CollectStays() {
    for (const ContactRecord& record : contacts) {
        if (record.beganStep < steps) {
            Queue(EventKind::Stay, record);
        }
    }
}

}  // namespace Engine
