// Contact reports: enters and exits queued while contacts begin and end, the stays found after
// the step, all delivered to the components once the step is over.
//
// Sections:
//   delivery scope     records that end during delivery stay in place until it is over
//   queueing           which enters and exits are queued, and what they keep
//   contact details    points, normal and relative velocity, worked out when read
//   enters and exits   delivering the queued reports, each side re-checked
//   stays              delivering the stays from the contact records
//   the components     the listeners of an object, and calling the hooks
//   batches            the step's reports and those of a removal

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"

namespace Engine {

using PhysicsDetail::FromB2;

// ---- delivery scope ----

// Marks a delivery under way; the records that ended during the outermost one go when it is over.
class PhysicsWorld::Impl::Delivering {
public:
    explicit Delivering(Impl& impl) : impl_(impl) { ++impl_.delivering; }
    ~Delivering() {
        if (--impl_.delivering == 0) {
            impl_.DropEnded();
        }
    }
    Delivering(const Delivering&) = delete;
    Delivering& operator=(const Delivering&) = delete;

private:
    Impl& impl_;
};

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
    if (!record.trigger) {
        event.snapshot = static_cast<std::uint32_t>(queue.snapshots.size());
        queue.snapshots.push_back(
            Snapshot(record.contact, *record.fixtureA, *record.fixtureB, kind != EventKind::Exit));
    }
}

bool PhysicsWorld::Impl::Resting(const b2Body& body) {
    return body.GetType() != b2_staticBody && !body.IsAwake();
}

// ---- contact details ----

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

Collision::Details PhysicsWorld::Impl::LiveSource::Details() const {
    const ContactRecord& record = impl.contacts[index];
    if (record.ended) {
        return {};  // the contact ended during an earlier report of the step
    }
    return DetailsOf(Snapshot(record.contact, *record.fixtureA, *record.fixtureB, true), sideB);
}

// ---- enters and exits ----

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
    // Enters and exits also come from removals, while objects are being taken apart: they look
    // at the object's components themselves rather than trust the listeners' copy.
    state.ownListeners.Forget();
    state.bodyListeners.Forget();
    Listen(state.ownListeners, state.sceneObject);
    // The exit of a contact the collider had on a body it has left goes to that body's object.
    SceneObject* bodyObject = self.bodyObject.Get();
    ColliderState::Listeners formerBody;
    ColliderState::Listeners& bodyListeners =
        bodyObject == OtherBodyObject(state) ? state.bodyListeners : formerBody;
    Listen(bodyListeners, bodyObject);
    std::optional<Source> source;
    if (snapshot != nullptr) {
        source.emplace(*snapshot, side == 1);
    }
    const auto due = [&] { return StillDue(event, self, other); };
    Reach({event.kind, event.trigger, state, *other.state, source ? &*source : nullptr}, bodyObject,
          &self.bodyObject, bodyListeners, due);
}

// ---- stays ----

void PhysicsWorld::Impl::DeliverStays() {
    for (const std::uint32_t index : stays) {
        DeliverStay(index, false);
        DeliverStay(index, true);
    }
    stays.clear();
}

void PhysicsWorld::Impl::DeliverStay(std::size_t index, bool sideB) {
    // While its record lasts, both colliders are there as they were and on the same bodies: any
    // change to that ends the contact.
    const ContactRecord& record = contacts[index];
    if (record.ended) {
        return;
    }
    ColliderState& self = sideB ? *record.b : *record.a;
    ColliderState& other = sideB ? *record.a : *record.b;
    const bool trigger = record.trigger;
    Listen(self.ownListeners, self.sceneObject);
    // The body's object is looked up only when its components may hear the stay.
    if (!self.bodyListeners.Kept(world.StructureVersion())) {
        Listen(self.bodyListeners, OtherBodyObject(self));
    }
    SceneObject* bodyObject =
        (self.bodyListeners.hooks & HookOf(EventKind::Stay, trigger)) != 0 ? OtherBodyObject(self) : nullptr;
    const LiveSource source(*this, index, sideB);
    const auto due = [this, index] { return !contacts[index].ended; };
    Reach({EventKind::Stay, trigger, self, other, trigger ? nullptr : &source}, bodyObject, nullptr,
          self.bodyListeners, due);
}

// ---- the components ----

void PhysicsWorld::Impl::Listen(ColliderState::Listeners& listeners, const SceneObject* object) const {
    const std::uint64_t version = world.StructureVersion();
    if (listeners.Kept(version)) {
        return;
    }
    if (object == nullptr || !listeners.Current(*object)) {
        SyncListeners(listeners, object);
    }
    if (object != nullptr) {
        const auto& components = object->Components();
        for (std::size_t i = 0; i < std::min(components.size(), ColliderState::Listeners::kTracked); ++i) {
            listeners.taken[i] = components[i].get();
        }
    }
    listeners.version = version;
}

SceneObject* PhysicsWorld::Impl::OtherBodyObject(const ColliderState& state) {
    SceneObject* bodyObject = state.owner != nullptr ? &state.owner->component->Object() : nullptr;
    return bodyObject != state.sceneObject ? bodyObject : nullptr;
}

template <class Due>
void PhysicsWorld::Impl::Reach(const Delivery& delivery, SceneObject* bodyObject,
                               const Handle<SceneObject>* bodyHandle,
                               const ColliderState::Listeners& bodyListeners, const Due& due) const {
    ColliderState& state = delivery.self;
    const std::uint8_t hook = HookOf(delivery.kind, delivery.trigger);
    const bool ownHears = (state.ownListeners.hooks & hook) != 0;
    const bool bodyHears = bodyObject != nullptr && (bodyListeners.hooks & hook) != 0;
    if (!ownHears && !bodyHears) {
        return;
    }
    Collision collision;
    if (!delivery.trigger) {
        collision.collider = delivery.other.component;
        collision.object = delivery.other.sceneObject;
        collision.body = delivery.other.owner != nullptr ? delivery.other.owner->component : nullptr;
        collision.ownCollider = state.component;
        collision.source_ = delivery.source;
    }
    if (ownHears) {
        DeliverToObject(*state.sceneObject, delivery, collision, state.ownListeners, due);
    }
    if (bodyHears) {
        const auto bodyDue = [&] { return due() && (bodyHandle == nullptr || *bodyHandle != nullptr); };
        DeliverToObject(*bodyObject, delivery, collision, bodyListeners, bodyDue);
    }
}

template <class Due>
void PhysicsWorld::Impl::DeliverToObject(SceneObject& object, const Delivery& delivery,
                                         const Collision& collision,
                                         const ColliderState::Listeners& listeners, const Due& due) const {
    const std::uint8_t hook = HookOf(delivery.kind, delivery.trigger);
    // Only a callback can end the report, destroy the object or change its components: what it
    // may have changed is looked at again after each one. While nothing did, the listeners' copy
    // of the components stands for the object's.
    if (!due()) {
        return;
    }
    const auto kept = [&] { return listeners.Kept(world.StructureVersion()); };
    for (std::size_t i = 0; i < (kept() ? listeners.count : object.Components().size()); ++i) {
        Component* component = nullptr;
        if (kept() && i < ColliderState::Listeners::kTracked) {
            if ((listeners.each[i] & hook) == 0) {
                continue;
            }
            component = listeners.taken[i];
        } else {
            // Components without the hook are passed over while the object's components are the
            // ones the listeners were taken from.
            if (listeners.Current(object) && !listeners.Hears(i, hook)) {
                continue;
            }
            component = object.Components()[i].get();
        }
        if (!component->Enabled()) {
            continue;
        }
        Invoke(*component, delivery, collision);
        if (!due()) {
            return;
        }
    }
}

void PhysicsWorld::Impl::Invoke(Component& component, const Delivery& delivery, const Collision& collision) {
    Collider& other = *delivery.other.component;
    switch (delivery.kind) {
        case EventKind::Enter:
            delivery.trigger ? ComponentAccess::TriggerEnter(component, other)
                             : ComponentAccess::CollisionEnter(component, collision);
            break;
        case EventKind::Stay:
            delivery.trigger ? ComponentAccess::TriggerStay(component, other)
                             : ComponentAccess::CollisionStay(component, collision);
            break;
        case EventKind::Exit:
            delivery.trigger ? ComponentAccess::TriggerExit(component, other)
                             : ComponentAccess::CollisionExit(component, collision);
            break;
    }
}

// ---- batches ----

void PhysicsWorld::Impl::Flush() {
    if (inStep || queue.events.empty()) {
        return;
    }
    Batch batch = std::move(queue);
    queue = Batch{};
    const Delivering scope(*this);
    Deliver(batch);
}

void PhysicsWorld::Impl::DeliverQueued() {
    Batch batch = std::move(queue);
    queue = std::move(spareBatch);
    queue.Clear();
    {
        const Delivering scope(*this);
        Deliver(batch);
        DeliverStays();
    }
    batch.Clear();
    spareBatch = std::move(batch);  // keeps its capacity for the next step
}

void PhysicsWorld::Impl::CollectStays() {
    stays.clear();
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const ContactRecord& record = contacts[i];
        // The hooks first: they are at hand, the bodies are not.
        if (record.beganStep < steps &&
            ((record.a->Hooks() | record.b->Hooks()) & HookOf(EventKind::Stay, record.trigger)) != 0 &&
            !(Resting(*record.fixtureA->GetBody()) && Resting(*record.fixtureB->GetBody()))) {
            stays.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

}  // namespace Engine
