/*
 * Runs the 2D simulation on Box2D and keeps it in line with the scene. A step takes over changed
 * fields, transforms and layers, lets Box2D move the bodies, writes the poses back and then
 * delivers the contact callbacks. Box2D's own contact callbacks only record and queue; delivery
 * happens outside its step, because game callbacks may add, move or remove anything. Spatial
 * queries sync first, so they see changes made since the last step. A registered component and its
 * state point at each other until it is unregistered.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Collision.h"

namespace Engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A mass field of zero or below is raised to this, since a dynamic body needs a positive mass.
constexpr float kMinimumMass = 1e-4f;
// Rays without an end are cast this far.
constexpr float kUnboundedRay = 1e6f;
// Gives the search box of a point query some extent; the exact test on each fixture follows.
constexpr float kPointQueryMargin = 1e-4f;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float Radians(float degrees) {
    return degrees * kRadiansPerDegree;
}
float Degrees(float radians) {
    return radians / kRadiansPerDegree;
}
b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    // Also the result for a value outside the enumeration.
    return b2_dynamicBody;
}

void Wake(b2Body& body) {
    // Waking an awake body would restart its sleep timer in Box2D, so repeated calls could keep it
    // from ever falling asleep.
    if (!body.IsAwake()) {
        body.SetAwake(true);
    }
}

// Lets a lambda serve as Box2D's query callback. Returning true continues the search, false ends
// it.
template <class F>
class QueryAdapter final : public b2QueryCallback {
public:
    explicit QueryAdapter(F report) : report_(std::move(report)) {}
    bool ReportFixture(b2Fixture* fixture) override { return report_(fixture); }

private:
    F report_;
};

// The same for ray casts. The returned number steers Box2D: -1 skips the fixture, 0 ends the cast,
// a fraction shortens the ray to that point, and 1 leaves it as it is.
template <class F>
class RayAdapter final : public b2RayCastCallback {
public:
    explicit RayAdapter(F report) : report_(std::move(report)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return report_(fixture, point, normal, fraction);
    }

private:
    F report_;
};

}  // namespace

namespace PhysicsDetail {

struct ColliderState;

// A Body2D's side of the simulation.
struct BodyState {
    Body2D* component = nullptr;
    // UnregisterBody fills a gap with the last entry and corrects that entry's index.
    std::size_t index = 0;  // in Impl::bodies
    b2Body* body = nullptr;
    bool enabled = false;
    // The transform version last taken over or written, and the pose last written into it.
    std::uint64_t seenVersion = 0;
    b2Vec2 pulledPosition{0.0f, 0.0f};
    float pulledAngle = 0.0f;
    // The field values in effect.
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    bool useAutoMass = false;
    // The starting values here equal Box2D's defaults for a new body, because ApplyFields passes
    // on differences only. A Body2D with angular drag 0.05 differs from 0 here, so registration
    // sends it to Box2D.
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.0f;
    bool fixedRotation = false;
    // Set when fixtures, density, type, fixed rotation or the mass fields change, as Box2D's mass
    // data may then be out of date. Prepare and Sync settle it through ApplyMass.
    bool massDirty = true;
    // Not owned; Attach adds entries and Detach removes them.
    std::vector<ColliderState*> colliders;
    // MovePosition / MoveRotation for the next step.
    bool moving = false;
    std::optional<b2Vec2> positionTarget;
    std::optional<float> angleTarget;
    // The velocity before a move, put back by EndMoves so that the move leaves no speed behind.
    b2Vec2 savedVelocity{0.0f, 0.0f};
    float savedAngularVelocity = 0.0f;
};

// A Collider's side of the simulation. States are pooled and reused; `life` tells a reused state
// from the one a queued report refers to.
struct ColliderState {
    Collider* component = nullptr;
    std::size_t index = 0;  // in Impl::colliders
    std::uint64_t life = 0;
    // Grows whenever the fixtures are removed or rebuilt: reports of older contacts are stale.
    std::uint64_t generation = 0;
    bool active = false;    // active and enabled: it wants to be simulated
    bool pending = false;   // to be (re)built at the next sync
    bool attached = false;  // has its body (owner or internal)
    // While attached, exactly one of owner and internalBody is set.
    BodyState* owner = nullptr;
    b2Body* internalBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    // The layer contact filtering works with; it follows the object's layer when the collider is
    // synced.
    int builtLayer = 0;
    std::uint64_t seenVersion = 0;
    // What the fixtures were made from, kept to detect changes of shape and placement.
    ColliderGeometry built;
    const PhysicsMaterial* material = nullptr;
    float friction = PhysicsMaterial::kDefaultFriction;
    float bounciness = PhysicsMaterial::kDefaultBounciness;
    float density = 1.0f;
    // Whether an object it reports to has components other than bodies and colliders.
    std::size_t componentsSeen = SIZE_MAX;
    bool listens = true;

    b2Body* Body() const { return owner != nullptr ? owner->body : internalBody; }
};

}  // namespace PhysicsDetail

using PhysicsDetail::BodyState;
using PhysicsDetail::ColliderState;

struct PhysicsWorld::Impl final : public b2ContactListener, public b2ContactFilter {
    enum class EventKind { Enter, Stay, Exit };

    // A contact that is touching now: from Box2D (contact set), or a trigger overlap between
    // bodies Box2D does not pair (contact null).
    struct ContactRecord {
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        b2Fixture* fixtureA = nullptr;
        b2Fixture* fixtureB = nullptr;
        b2Contact* contact = nullptr;
        // Not reused by later contacts. Twice the id, plus 0 or 1 for the side, is the key in
        // `announced`.
        std::uint64_t id = 0;
        bool trigger = false;
        std::int64_t beganStep = 0;
        // For trigger overlaps, the last step that found the pair; a record left behind has ended.
        std::int64_t seenStep = 0;
    };

    struct Side {
        ColliderState* state = nullptr;
        // Copies taken when the event was queued. Comparing them with the state at delivery shows
        // whether the collider was removed or rebuilt in between.
        std::uint64_t life = 0;
        std::uint64_t generation = 0;
        Handle<SceneObject> bodyObject;  // the body's object when it is not the collider's
    };

    struct Event {
        EventKind kind = EventKind::Enter;
        std::uint64_t contact = 0;  // the record's id
        bool trigger = false;
        Side a;
        Side b;
        Collision forA;
        Collision forB;
    };

    using FixturePair = std::pair<const b2Fixture*, const b2Fixture*>;

    PhysicsWorld& owner;
    World& world;
    PhysicsSettings settings;
    b2World simulation{ToB2(PhysicsSettings::kDefaultGravity)};
    Vector2 appliedGravity = PhysicsSettings::kDefaultGravity;
    std::uint64_t appliedTable = 0;

    std::vector<std::unique_ptr<BodyState>> bodies;
    // Owns the states until the Impl goes away. They are recycled but not freed earlier, so a
    // state pointer in a queued event can still be read after its collider was unregistered.
    std::vector<std::unique_ptr<ColliderState>> colliderPool;
    std::vector<ColliderState*> freeColliders;
    std::vector<ColliderState*> colliders;
    std::vector<ColliderState*> pending;
    std::vector<BodyState*> movers;

    // In no particular order: RemoveRecord fills a gap with the last record, so the positions held
    // by the two maps below have to be corrected with it.
    std::vector<ContactRecord> contacts;
    std::unordered_map<const b2Contact*, std::size_t> contactIndex;
    std::map<FixturePair, std::size_t> overlapIndex;
    std::uint64_t nextContactId = 1;
    // (contact id, side) pairs whose enter was delivered: only those hear the exit.
    std::unordered_set<std::uint64_t> announced;
    std::vector<Event> queue;
    std::vector<Event> spareBatch;

    std::int64_t steps = 0;
    // Set while Box2D is stepping. Its world is locked then, so Flush must not run callbacks that
    // could change it.
    bool inStep = false;

    Impl(PhysicsWorld& physics, World& w) : owner(physics), world(w) {
        simulation.SetContactListener(this);
        simulation.SetContactFilter(this);
    }

    ~Impl() override {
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
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Box2D's user data accessor is not const, though reading it changes nothing.
    static ColliderState* StateOf(const b2Fixture* fixture) {
        return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }

    // ---- Box2D callbacks (inside the step: record only) ----

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const ColliderState* a = StateOf(fixtureA);
        const ColliderState* b = StateOf(fixtureB);
        // Decides by the built layers, not by the objects' present ones, so a layer change has to
        // reach builtLayer before the fixtures are refiltered.
        return a == nullptr || b == nullptr || settings.LayersCollide(a->builtLayer, b->builtLayer);
    }

    void BeginContact(b2Contact* contact) override {
        ColliderState* a = StateOf(contact->GetFixtureA());
        ColliderState* b = StateOf(contact->GetFixtureB());
        if (a == nullptr || b == nullptr || contactIndex.contains(contact)) {
            return;
        }
        ContactRecord record;
        record.a = a;
        record.b = b;
        record.fixtureA = contact->GetFixtureA();
        record.fixtureB = contact->GetFixtureB();
        record.contact = contact;
        // Can be fixed for the life of the record, because changing isTrigger rebuilds the
        // fixtures and so ends the contact.
        record.trigger = record.fixtureA->IsSensor() || record.fixtureB->IsSensor();
        // Step raises `steps` before Box2D runs, so a contact found now carries the number of the
        // running step and gets its first stay report in the next one.
        record.beganStep = steps;
        record.seenStep = steps;
        AddRecord(record);
    }

    // Also runs outside a step, when a fixture is destroyed or a body is disabled or changes type.
    // The exits queued then go out with the next Flush or at the end of the next step.
    void EndContact(b2Contact* contact) override {
        const auto found = contactIndex.find(contact);
        if (found != contactIndex.end()) {
            RemoveRecord(found->second);
        }
    }

    // ---- contact records and reports ----

    void AddRecord(ContactRecord record) {
        record.id = nextContactId++;
        // The index has to be written before the record is appended, while contacts.size() is
        // still its future position.
        if (record.contact != nullptr) {
            contactIndex[record.contact] = contacts.size();
        } else {
            overlapIndex[Key(record.fixtureA, record.fixtureB)] = contacts.size();
        }
        contacts.push_back(record);
        Queue(EventKind::Enter, record);
    }

    void RemoveRecord(std::size_t index) {
        // The exit is queued first, while the record is intact and, for an ending Box2D contact,
        // its fixtures still exist to read velocities from.
        Queue(EventKind::Exit, contacts[index]);
        Unindex(contacts[index]);
        // Moves the last record into the gap. Removing index 1 of 4 puts record 3 at position 1,
        // and Reindex corrects its map entry.
        if (index + 1 != contacts.size()) {
            contacts[index] = contacts.back();
            Reindex(index);
        }
        contacts.pop_back();
    }

    static FixturePair Key(const b2Fixture* a, const b2Fixture* b) {
        // Orders the two pointers, so a pair has one key whichever fixture is found first. Two
        // kinematic bodies find each other from both sides and still share one record.
        return a < b ? FixturePair{a, b} : FixturePair{b, a};
    }

    void Unindex(const ContactRecord& record) {
        if (record.contact != nullptr) {
            contactIndex.erase(record.contact);
        } else {
            overlapIndex.erase(Key(record.fixtureA, record.fixtureB));
        }
    }

    void Reindex(std::size_t index) {
        const ContactRecord& record = contacts[index];
        if (record.contact != nullptr) {
            contactIndex[record.contact] = index;
        } else {
            overlapIndex[Key(record.fixtureA, record.fixtureB)] = index;
        }
    }

    static Side SideOf(ColliderState& state) {
        Side side{&state, state.life, state.generation, {}};
        // The body's object is noted only when it differs from the collider's, so an object
        // holding both is not told twice. A handle is used because a callback may destroy that
        // object before its turn.
        if (state.owner != nullptr && &state.owner->component->Object() != &state.component->Object()) {
            side.bodyObject = Handle<SceneObject>(state.owner->component->Object());
        }
        return side;
    }

    bool Announced(const ContactRecord& record) const {
        return announced.contains(record.id * 2) || announced.contains(record.id * 2 + 1);
    }

    // Nothing is reported where no component may hear it (but an exit of an enter that was heard is).
    void Queue(EventKind kind, const ContactRecord& record) {
        if (!record.a->listens && !record.b->listens && (kind != EventKind::Exit || !Announced(record))) {
            return;
        }
        Event& event = queue.emplace_back();
        event.kind = kind;
        event.contact = record.id;
        event.trigger = record.trigger;
        event.a = SideOf(*record.a);
        event.b = SideOf(*record.b);
        // Trigger callbacks receive just the other collider, so no contact details are gathered
        // for them.
        if (!record.trigger) {
            FillCollisions(event, record, kind != EventKind::Exit);
        }
    }

    static void FillCollision(Collision& collision, const ColliderState& other, const ColliderState& own,
                              const b2WorldManifold& manifold, int pointCount, Vector2 normal,
                              Vector2 relativeVelocity) {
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

    static void FillCollisions(Event& event, const ContactRecord& record, bool withPoints) {
        b2WorldManifold manifold{};
        int count = 0;
        // The contact points are read when the event is queued, because the contact may be gone by
        // the time of delivery. An exit has no points.
        if (withPoints && record.contact != nullptr && record.contact->GetManifold()->pointCount > 0) {
            record.contact->GetWorldManifold(&manifold);
            count = std::min(record.contact->GetManifold()->pointCount, Collision::kMaxPoints);
        }
        const b2Body* bodyA = record.fixtureA->GetBody();
        const b2Body* bodyB = record.fixtureB->GetBody();
        // Without points, the velocities are compared halfway between the two centres of mass.
        const b2Vec2 at =
            count > 0 ? manifold.points[0] : 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
        const Vector2 velocityA = FromB2(bodyA->GetLinearVelocityFromWorldPoint(at));
        const Vector2 velocityB = FromB2(bodyB->GetLinearVelocityFromWorldPoint(at));
        const Vector2 normal = count > 0 ? FromB2(manifold.normal) : Vector2{};  // from A towards B
        // Box2D's normal runs from A to B, and each side gets the one pointing towards itself. For
        // a box A resting on ground B the normal is (0, -1), so A receives (0, 1) and B receives
        // (0, -1).
        FillCollision(event.forA, *record.b, *record.a, manifold, count, -normal, velocityB - velocityA);
        FillCollision(event.forB, *record.a, *record.b, manifold, count, normal, velocityA - velocityB);
    }

    // A raised life means the collider was unregistered, and its state may already serve another
    // one.
    static bool Alive(const Side& side) { return side.state->life == side.life; }
    // A raised generation means the fixtures were removed or rebuilt, which ended the contact
    // behind an enter or stay report.
    static bool Current(const Side& side) { return Alive(side) && side.state->generation == side.generation; }

    // Reports a batch. Callbacks may add, remove and change anything: every report re-checks that
    // both colliders still exist (and, but for exits, that the contact was not ended meanwhile),
    // and an exit goes only to a side that heard the enter.
    void Deliver(std::vector<Event>& batch) {
        for (const Event& event : batch) {
            DeliverSide(event, 0, event.a, event.b, event.forA);
            DeliverSide(event, 1, event.b, event.a, event.forB);
        }
    }

    static bool StillDue(const Event& event, const Side& self, const Side& other) {
        // An exit often comes from fixtures that were just destroyed, which raised the generation,
        // so it asks only that both colliders still exist.
        return event.kind == EventKind::Exit ? Alive(self) && Alive(other) : Current(self) && Current(other);
    }

    void DeliverSide(const Event& event, std::uint64_t side, const Side& self, const Side& other,
                     const Collision& collision) {
        if (!StillDue(event, self, other)) {
            return;
        }
        // One key per side: contact 5 uses 10 for side 0 and 11 for side 1.
        const std::uint64_t key = event.contact * 2 + side;
        if (event.kind == EventKind::Enter) {
            // Noted before the callback runs. If the callback ends the contact, the exit is
            // delivered from inside it and has to find the enter already on record.
            announced.insert(key);
        } else if (event.kind == EventKind::Exit && announced.erase(key) == 0) {
            return;
        }
        DeliverToObject(self.state->component->Object(), nullptr, event, self, other, collision);
        // The body's object hears the report after the collider's own object. The callbacks before
        // may have removed either collider or that object, so both are looked at again.
        if (self.bodyObject != nullptr && StillDue(event, self, other)) {
            DeliverToObject(*self.bodyObject, &self.bodyObject, event, self, other, collision);
        }
    }

    static void DeliverToObject(SceneObject& object, const Handle<SceneObject>* handle, const Event& event,
                                const Side& self, const Side& other, const Collision& collision) {
        // Goes by index and fetches the list anew each round, because a callback may add or remove
        // components and invalidate iterators. A collider's own object passes no handle: it exists
        // as long as the collider does, which StillDue covers.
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

    static void Invoke(Component& component, const Event& event, Collider& other,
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

    // Reports what is queued now (the exits of a removal, inside the call that removed).
    void Flush() {
        // Events that arise during a step stay in the queue until DeliverQueued sends them out.
        if (inStep || queue.empty()) {
            return;
        }
        // The queue is taken over first. Callbacks can queue and flush new events, which then form
        // a batch of their own and leave this loop undisturbed.
        std::vector<Event> batch = std::move(queue);
        queue.clear();
        Deliver(batch);
    }

    // Delivers the events of a step, swapping two buffers so that steady contact traffic does not
    // allocate in each step. The queue is already usable again when the callbacks start adding to
    // it.
    void DeliverQueued() {
        std::vector<Event> batch = std::move(queue);
        queue = std::move(spareBatch);
        queue.clear();
        Deliver(batch);
        batch.clear();
        spareBatch = std::move(batch);  // keeps its capacity for the next step
    }

    void CollectStays() {
        for (const ContactRecord& record : contacts) {
            // A contact that began in this step gets its enter now and no stay.
            if (record.beganStep < steps) {
                Queue(EventKind::Stay, record);
            }
        }
    }

    // ---- trigger overlaps Box2D does not pair: kinematic bodies against static and kinematic ones ----

    void UpdateOverlaps() {
        // Box2D pairs two bodies only if at least one is dynamic, so triggers between the others
        // are searched for here. Each step marks the overlaps it finds with the step number and
        // then ends the unmarked ones.
        bool any = false;
        for (const auto& body : bodies) {
            if (body->enabled && body->type == BodyType::Kinematic) {
                any = true;
                FindOverlaps(*body);
            }
        }
        // With no kinematic body left, the sweep below still has to run while old overlaps remain.
        if (!any && overlapIndex.empty()) {
            return;
        }
        // Runs backwards because RemoveRecord moves the last record into the gap, and that one has
        // been checked already.
        for (std::size_t i = contacts.size(); i-- > 0;) {
            if (contacts[i].contact == nullptr && contacts[i].seenStep != steps) {
                RemoveRecord(i);
            }
        }
    }

    void FindOverlaps(const BodyState& body) {
        for (ColliderState* collider : body.colliders) {
            for (b2Fixture* fixture : collider->fixtures) {
                b2AABB box;
                // The box only narrows the search. Box2D answers from its enlarged boxes, so
                // NoteOverlap tests the real shapes.
                fixture->GetShape()->ComputeAABB(&box, body.body->GetTransform(), 0);
                QueryAdapter query([&](b2Fixture* found) {
                    NoteOverlap(*collider, fixture, found);
                    return true;
                });
                simulation.QueryAABB(&query, box);
            }
        }
    }

    void NoteOverlap(ColliderState& state, b2Fixture* fixture, b2Fixture* found) {
        ColliderState* other = StateOf(found);
        const b2Body* otherBody = found->GetBody();
        // Drops fixtures of the same body, pairs with a dynamic body (Box2D reports those itself),
        // pairs without a trigger, layers that do not collide, and shapes whose boxes meet while
        // they do not touch. The costly shape test comes last.
        if (other == nullptr || otherBody == fixture->GetBody() || otherBody->GetType() == b2_dynamicBody ||
            !(fixture->IsSensor() || found->IsSensor()) ||
            !settings.LayersCollide(state.builtLayer, other->builtLayer) ||
            !b2TestOverlap(fixture->GetShape(), 0, found->GetShape(), 0, fixture->GetBody()->GetTransform(),
                           otherBody->GetTransform())) {
            return;
        }
        const auto existing = overlapIndex.find(Key(fixture, found));
        // A known overlap is only marked as seen, so its enter is not reported again.
        if (existing != overlapIndex.end()) {
            contacts[existing->second].seenStep = steps;
            return;
        }
        ContactRecord record;
        record.a = &state;
        record.b = other;
        record.fixtureA = fixture;
        record.fixtureB = found;
        record.trigger = true;
        record.beganStep = steps;
        record.seenStep = steps;
        AddRecord(record);
    }

    void EndOverlapsOf(const ColliderState& state) {
        if (overlapIndex.empty()) {
            return;
        }
        // Box2D knows nothing of these records, so they have to be removed by hand before the
        // fixtures go. Backwards for the same reason as in UpdateOverlaps.
        for (std::size_t i = contacts.size(); i-- > 0;) {
            if (contacts[i].contact == nullptr && (contacts[i].a == &state || contacts[i].b == &state)) {
                RemoveRecord(i);
            }
        }
    }

    void EndOverlapsOf(const BodyState& body) {
        for (const ColliderState* collider : body.colliders) {
            EndOverlapsOf(*collider);
        }
    }

    // ---- bodies ----

    BodyState* Prepare(const Body2D& component) {
        BodyState* state = component.state_;
        if (state == nullptr) {
            return nullptr;
        }
        // Brings one body up to date without a full Sync, so that a setter or getter right after a
        // transform change works on the new pose. Waiting colliders are built first because they
        // can change the mass, which is therefore settled last. Body fields written directly are
        // not taken over here; they wait for the next sync.
        ProcessPending();
        if (component.GetTransform().Version() != state->seenVersion) {
            PushPose(*state);
        }
        if (state->massDirty) {
            ApplyMass(*state);
        }
        return state;
    }

    void RegisterBody(Body2D& component) {
        if (component.state_ != nullptr) {
            return;
        }
        auto state = std::make_unique<BodyState>();
        state->component = &component;
        state->index = bodies.size();
        const Transform& transform = component.GetTransform();
        b2BodyDef def;
        def.type = ToB2(component.bodyType);
        def.position = ToB2(transform.Position().XY());
        def.angle = Radians(transform.Rotation());
        def.linearVelocity = ToB2(component.pendingVelocity_);
        def.angularVelocity = Radians(component.pendingAngularVelocity_);
        // Made disabled; EnableBody switches it on when the component becomes active.
        def.enabled = false;
        state->body = simulation.CreateBody(&def);
        state->seenVersion = transform.Version();
        state->pulledPosition = def.position;
        state->pulledAngle = def.angle;
        // Already the type Box2D was given, so ApplyFields sees no change of type.
        state->type = component.bodyType;
        ApplyFields(*state);
        component.state_ = state.get();
        component.physics_ = &owner;
        bodies.push_back(std::move(state));
        // Comes last, because FindOwner recognises a body by its state_, which has to be set when
        // the marked colliders are built.
        ClaimColliders(component.Object(), component);
    }

    // Colliders of the object and its children (down to another body) re-attach to this body.
    void ClaimColliders(SceneObject& object, const Body2D& body) {
        for (Body2D* other : object.GetComponents<Body2D>()) {
            // Another registered body keeps its own colliders and those further down, so the walk
            // stops at it.
            if (other != &body && other->state_ != nullptr) {
                return;
            }
        }
        for (Collider* collider : object.GetComponents<Collider>()) {
            // Inactive colliders need no mark; enabling them marks them and looks up the owner
            // then.
            if (collider->state_ != nullptr && collider->state_->active) {
                MarkPending(*collider->state_);
            }
        }
        for (Transform* child : object.GetTransform().Children()) {
            ClaimColliders(child->Object(), body);
        }
    }

    void UnregisterBody(Body2D& component) {
        BodyState* state = component.state_;
        if (state == nullptr) {
            return;
        }
        // A copy, because Detach removes entries from the body's own list.
        const std::vector<ColliderState*> attached = state->colliders;
        for (ColliderState* collider : attached) {
            Detach(*collider);
            if (collider->active) {
                MarkPending(*collider);  // to a body further up, or a static body of its own
            }
        }
        // The colliders were detached first: destroying the body also frees its fixtures, and
        // their states would be left with dangling pointers.
        simulation.DestroyBody(state->body);
        std::erase(movers, state);
        const std::size_t index = state->index;
        component.state_ = nullptr;
        component.physics_ = nullptr;
        // Moving the last entry here destroys this body's state, so `state` must not be used
        // below. The index was saved and the component unlinked before.
        if (index + 1 != bodies.size()) {
            bodies[index] = std::move(bodies.back());
            bodies[index]->index = index;
        }
        bodies.pop_back();
        // The exits go out once the lists are consistent again, since their callbacks may call
        // back into this world.
        Flush();
    }

    void EnableBody(Body2D& component, bool enabled) {
        BodyState* state = component.state_;
        if (state == nullptr || state->enabled == enabled) {
            return;
        }
        state->enabled = enabled;
        // Fields and pose are applied while the body is still disabled, so it enters the
        // simulation at its present place. WakeAround ignores disabled bodies, hence the second
        // call after SetEnabled.
        if (enabled) {
            ApplyFields(*state);
            PushPose(*state);
            state->body->SetEnabled(true);
            WakeAround(*state->body);
            return;
        }
        // Box2D ends its own contacts on disabling; the overlaps tracked here have to be ended
        // separately.
        EndOverlapsOf(*state);
        state->body->SetEnabled(false);  // ends its contacts
        // A requested move does not outlast the disabling.
        if (state->moving) {
            ClearMove(*state);
            std::erase(movers, state);
        }
        Flush();
    }

    // Compares the component's fields with the values in effect and passes on the differences.
    // Unchanged values are left alone because some Box2D setters have side effects, such as ending
    // contacts or resetting the mass.
    void ApplyFields(BodyState& state) {
        const Body2D& component = *state.component;
        b2Body& body = *state.body;
        if (component.bodyType != state.type || body.GetType() != ToB2(component.bodyType)) {
            state.type = component.bodyType;
            EndOverlapsOf(state);
            body.SetType(ToB2(state.type));  // ends its contacts
            state.massDirty = true;
        }
        if (component.gravityScale != state.gravityScale) {
            state.gravityScale = component.gravityScale;
            body.SetGravityScale(state.gravityScale);
            // A sleeping body would not notice the new gravity.
            Wake(body);
        }
        if (component.linearDrag != state.linearDrag) {
            state.linearDrag = component.linearDrag;
            // Negative drag would speed the body up, so Box2D gets zero instead. The raw value is
            // kept for the comparison; otherwise a negative field would look changed at each sync.
            body.SetLinearDamping(std::max(0.0f, state.linearDrag));
        }
        if (component.angularDrag != state.angularDrag) {
            state.angularDrag = component.angularDrag;
            body.SetAngularDamping(std::max(0.0f, state.angularDrag));
        }
        if (component.fixedRotation != state.fixedRotation) {
            state.fixedRotation = component.fixedRotation;
            body.SetFixedRotation(state.fixedRotation);
            // Box2D recomputes the mass from the densities here, which discards a mass set by
            // ApplyMass.
            state.massDirty = true;
        }
        if (component.mass != state.mass || component.useAutoMass != state.useAutoMass) {
            state.mass = component.mass;
            state.useAutoMass = component.useAutoMass;
            state.massDirty = true;
        }
    }

    // Box2D derives mass and inertia from densities; unless the body uses that, its mass is set and
    // the inertia scaled to match.
    static void ApplyMass(BodyState& state) {
        state.massDirty = false;
        b2Body& body = *state.body;
        // Other types have no mass in Box2D. A change to dynamic marks the mass again, so it is
        // set then.
        if (body.GetType() != b2_dynamicBody) {
            return;
        }
        // Starts from the mass, centre and inertia that the fixtures' densities give, so applying
        // it twice does not scale twice.
        body.ResetMassData();
        if (state.useAutoMass) {
            return;
        }
        b2MassData data;
        body.GetMassData(&data);
        const float target = std::max(state.mass, kMinimumMass);
        // Box2D states inertia about the body's origin, while only the part about the centre of
        // mass scales with the mass. Mass 4, centre (1, 0) and inertia 10 leave 6 about the
        // centre; a target mass of 2 halves that to 3 and adds 2 × 1 back, giving 5.
        const float centre = b2Dot(data.center, data.center);
        const float centralInertia = data.I - data.mass * centre;
        // Without any mass from the densities there is nothing to scale by, so the ratio stays 1.
        const float ratio = data.mass > 0.0f ? target / data.mass : 1.0f;
        // With fixed rotation the inertia about the centre is zero and stays zero.
        data.I = centralInertia > 0.0f ? centralInertia * ratio + target * centre : 0.0f;
        data.mass = target;
        body.SetMassData(&data);
    }

    void PushPose(BodyState& state) {
        const Transform& transform = state.component->GetTransform();
        const b2Vec2 position = ToB2(transform.Position().XY());
        const float angle = Radians(transform.Rotation());
        // Places the body directly at the object's pose and leaves its velocity as it is; nothing
        // on the way is pushed.
        state.body->SetTransform(position, angle);
        // Noting the version and pose keeps the next sync from pushing this pose again and Pull
        // from writing it back.
        state.seenVersion = transform.Version();
        state.pulledPosition = position;
        state.pulledAngle = angle;
        WakeAround(*state.body);
    }

    // Code moved or changed a body: it, what it touched and what it may touch now must not sleep
    // through that.
    void WakeAround(b2Body& body) {
        if (!body.IsEnabled()) {
            return;
        }
        Wake(body);
        // Bodies touched until now, which may have lost their support.
        for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
            Wake(*edge->other);
        }
        // Bodies near the new place. The search uses bounding boxes, so a body close by may be
        // woken without being touched.
        for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr;
             fixture = fixture->GetNext()) {
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
            QueryAdapter query([](b2Fixture* found) {
                Wake(*found->GetBody());
                return true;
            });
            simulation.QueryAABB(&query, box);
        }
    }

    void SyncBody(BodyState& state) {
        // Fields come first, so a changed type is in effect when the pose is pushed and the
        // neighbours are woken.
        ApplyFields(state);
        if (state.component->GetTransform().Version() != state.seenVersion) {
            PushPose(state);
        }
    }

    void Move(Body2D& component, std::optional<b2Vec2> position, std::optional<float> angle) {
        BodyState* state = Prepare(component);
        if (state == nullptr) {
            return;
        }
        // Position and rotation are kept apart, so MovePosition and MoveRotation can both act in
        // one step. A second call for the same one replaces the target.
        if (position) {
            state->positionTarget = position;
        }
        if (angle) {
            state->angleTarget = angle;
        }
        // The flag keeps a body from entering the list twice; a second entry would save the move's
        // own velocity as the one to restore.
        if (!state->moving) {
            state->moving = true;
            movers.push_back(state);
        }
    }

    static void ClearMove(BodyState& state) {
        state.moving = false;
        state.positionTarget.reset();
        state.angleTarget.reset();
    }

    // Velocities that carry each moved body to its target within the step.
    void BeginMoves(float step) {
        for (BodyState* state : movers) {
            b2Body& body = *state->body;
            // A move asked of a disabled body is dropped when EndMoves clears the list.
            if (!state->enabled) {
                continue;
            }
            // A static body has no velocity to carry it, so it is placed at the target directly.
            if (body.GetType() == b2_staticBody) {
                body.SetTransform(state->positionTarget.value_or(body.GetPosition()),
                                  state->angleTarget.value_or(body.GetAngle()));
                continue;
            }
            // Saved for both parts; EndMoves restores only the part that had a target.
            state->savedVelocity = body.GetLinearVelocity();
            state->savedAngularVelocity = body.GetAngularVelocity();
            // A dynamic body's velocity is damped (and pulled by gravity) before it moves the body.
            const bool dynamic = body.GetType() == b2_dynamicBody;
            if (state->positionTarget) {
                b2Vec2 velocity = (1.0f / step) * (*state->positionTarget - body.GetPosition());
                if (dynamic) {
                    // Cancels what Box2D does to the velocity before using it: it adds gravity ×
                    // step and divides by 1 + step × damping. For a target 1 unit away, a step of
                    // 0.02 and damping 0.5, the 50 units per second become 50.5, and gravity of
                    // -9.81 adds 0.1962 upwards.
                    velocity = (1.0f + step * body.GetLinearDamping()) * velocity -
                               (step * body.GetGravityScale()) * simulation.GetGravity();
                }
                body.SetLinearVelocity(velocity);
            }
            if (state->angleTarget) {
                const float damping = dynamic ? 1.0f + step * body.GetAngularDamping() : 1.0f;
                body.SetAngularVelocity(damping * (*state->angleTarget - body.GetAngle()) / step);
            }
            // A body asleep would not be moved at all.
            Wake(body);
        }
    }

    void EndMoves() {
        for (BodyState* state : movers) {
            b2Body& body = *state->body;
            if (state->enabled && body.GetType() != b2_staticBody) {
                // Removes the rounding error of velocity × step, so a kinematic body does not
                // drift over many moves. A dynamic body may have been stopped by a contact and
                // stays where the simulation left it.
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
            // Also done for disabled bodies, so no target is left for a later step.
            ClearMove(*state);
        }
        movers.clear();
    }

    // Simulated poses into the transforms; not counted as moves by code.
    void Pull() {
        for (const auto& entry : bodies) {
            BodyState& state = *entry;
            if (!state.enabled || state.type == BodyType::Static || !state.body->IsAwake()) {
                continue;
            }
            const b2Vec2 position = state.body->GetPosition();
            const float angle = state.body->GetAngle();
            // An unmoved body leaves its transform untouched, so the version does not grow for
            // nothing.
            if (position == state.pulledPosition && angle == state.pulledAngle) {
                continue;
            }
            Transform& transform = state.component->GetTransform();
            // The simulation knows no depth, so the object's z is kept.
            transform.SetPosition({position.x, position.y, transform.Position().z});
            transform.SetRotation(Degrees(angle));
            state.pulledPosition = position;
            state.pulledAngle = angle;
            // Read after both writes. An older version would make the next sync take the
            // simulation's own result for a move by code and push it back.
            state.seenVersion = transform.Version();
        }
    }

    // ---- colliders ----

    ColliderState& Acquire() {
        if (freeColliders.empty()) {
            colliderPool.push_back(std::make_unique<ColliderState>());
            return *colliderPool.back();
        }
        ColliderState* state = freeColliders.back();
        freeColliders.pop_back();
        return *state;
    }

    // Creates the state only; fixtures follow once the collider is enabled and the pending list is
    // worked through.
    void RegisterCollider(Collider& component) {
        if (component.state_ != nullptr) {
            return;
        }
        ColliderState& state = Acquire();
        state.component = &component;
        state.index = colliders.size();
        colliders.push_back(&state);
        component.state_ = &state;
        component.physics_ = &owner;
    }

    void UnregisterCollider(Collider& component) {
        ColliderState* state = component.state_;
        if (state == nullptr) {
            return;
        }
        // Cleared first, so nothing that runs during the exits builds fixtures for this collider
        // again.
        state->active = false;
        Detach(*state);
        Flush();  // the exits go out while the collider still exists
        if (state->pending) {
            std::erase(pending, state);
        }
        // Read after Flush, because a callback may have unregistered other colliders and changed
        // the index.
        const std::size_t index = state->index;
        if (index + 1 != colliders.size()) {
            colliders[index] = colliders.back();
            colliders[index]->index = index;
        }
        colliders.pop_back();
        // The life outlasts the reset and goes up by one, so events that still name this state
        // fail the Alive check even when another collider has taken it over.
        const std::uint64_t life = state->life + 1;
        *state = ColliderState{};
        state->life = life;
        freeColliders.push_back(state);
        component.state_ = nullptr;
        component.physics_ = nullptr;
    }

    void EnableCollider(Collider& component, bool enabled) {
        ColliderState* state = component.state_;
        if (state == nullptr || state->active == enabled) {
            return;
        }
        state->active = enabled;
        if (enabled) {
            // Building waits for the next sync or body call, so colliders enabled together find a
            // body that is registered after them.
            MarkPending(*state);
            return;
        }
        // Taken out at once, with the exits delivered before this returns.
        Detach(*state);
        Flush();
    }

    void MarkPending(ColliderState& state) {
        // The flag keeps a collider in the list once, however often it is marked.
        if (!state.pending) {
            state.pending = true;
            pending.push_back(&state);
        }
    }

    void ProcessPending() {
        while (!pending.empty()) {
            // The list is taken over before building, so anything marked meanwhile lands in the
            // fresh list and gets another round.
            const std::vector<ColliderState*> due = std::move(pending);
            pending.clear();
            for (ColliderState* state : due) {
                if (state->pending) {
                    state->pending = false;
                    // A collider disabled after it was marked is dropped here; enabling it marks
                    // it again.
                    if (state->active) {
                        Build(*state);
                    }
                }
            }
        }
    }

    // The nearest body made on the collider's object or its parents.
    static BodyState* FindOwner(const Collider& collider) {
        for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
            for (const Body2D* body : t->Object().GetComponents<Body2D>()) {
                // Registered is enough: a disabled body keeps its colliders, which are then out of
                // the simulation along with it.
                if (body->state_ != nullptr) {
                    return body->state_;
                }
            }
        }
        return nullptr;
    }

    void Build(ColliderState& state) {
        BodyState* body = FindOwner(*state.component);
        // A new owner, or a first build, needs a full detach and attach. With the same owner the
        // body is kept and just the fixtures are replaced.
        if (!state.attached || body != state.owner) {
            Detach(state);
            Attach(state, body);
        } else {
            DestroyFixtures(state);
        }
        CreateFixtures(state);
    }

    void Attach(ColliderState& state, BodyState* body) {
        if (body != nullptr) {
            state.owner = body;
            body->colliders.push_back(&state);
        } else {
            // Without a Body2D the collider gets a static Box2D body of its own at its object's
            // pose, so its fixtures sit there with no relative offset.
            const Transform& transform = state.component->GetTransform();
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(transform.Position().XY());
            def.angle = Radians(transform.Rotation());
            state.internalBody = simulation.CreateBody(&def);
        }
        state.attached = true;
        // No component count matches this, so the next SyncListening looks at the objects again.
        state.componentsSeen = SIZE_MAX;
    }

    void Detach(ColliderState& state) {
        // Has to come first, since it finds the body through owner or internalBody, which are
        // cleared below.
        DestroyFixtures(state);
        if (state.owner != nullptr) {
            std::erase(state.owner->colliders, &state);
            state.owner->massDirty = true;
            state.owner = nullptr;
        }
        if (state.internalBody != nullptr) {
            simulation.DestroyBody(state.internalBody);
            state.internalBody = nullptr;
        }
        state.attached = false;
    }

    void DestroyFixtures(ColliderState& state) {
        if (!state.fixtures.empty()) {
            // Overlap records are keyed by fixture address. They go before the fixtures do, since
            // a later fixture may be given the same address.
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
        // Raised after the exits are queued, and also when there were no fixtures. Enter and stay
        // reports queued earlier are stale from here on.
        ++state.generation;
    }

    // Where the collider sits: its body's object, unless that is the collider's own object.
    static const Transform* BodyFrame(const ColliderState& state) {
        // A null frame means that the collider's own object is the body's frame, which holds both
        // for a body on the same object and for an internal body. The geometry then has zero
        // relative position and rotation.
        if (state.owner != nullptr && &state.owner->component->Object() != &state.component->Object()) {
            return &state.owner->component->GetTransform();
        }
        return nullptr;
    }

    static ColliderGeometry Measure(const ColliderState& state) {
        return ColliderGeometry::Measure(*state.component, BodyFrame(state));
    }

    // A piece of a collider as a Box2D shape.
    struct Piece {
        bool circle = false;
        b2CircleShape circleShape;
        b2PolygonShape polygonShape;

        const b2Shape& Shape() const {
            return circle ? static_cast<const b2Shape&>(circleShape)
                          : static_cast<const b2Shape&>(polygonShape);
        }
    };

    static std::vector<Piece> Pieces(const ColliderState& state, const ColliderGeometry& geometry) {
        // Box2D sets both limits: the most corners a polygon may have, and the distance below
        // which it treats points as one.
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
        // Only an outline that is flat in itself is reported. A shape scaled to nothing also has
        // no pieces, but that can be intended, as when an object shrinks away.
        if (pieces.empty() && !geometry.OutlineHasArea(kMaxCorners)) {
            Log::Error("PolygonCollider: the outline has no area; the collider has no shape",
                       state.component->Object().Name());
        }
        return pieces;
    }

    // Builds the fixtures on the attached body and notes the values they were built from, which
    // SyncCollider later compares with the component.
    void CreateFixtures(ColliderState& state) {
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
        // The state keeps the raw values and Box2D gets them cut off at zero, so a negative field
        // does not look changed at each sync.
        def.friction = std::max(0.0f, state.friction);
        def.restitution = std::max(0.0f, state.bounciness);
        def.density = std::max(0.0f, state.density);
        def.isSensor = geometry.isTrigger;
        // Leads back from a fixture to its state in StateOf. The address stays valid because
        // states live in the pool.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&state);
        for (const Piece& piece : Pieces(state, geometry)) {
            def.shape = &piece.Shape();
            // Box2D copies the shape, so the local pieces may go afterwards.
            state.fixtures.push_back(body->CreateFixture(&def));
        }
        state.built = std::move(geometry);
        // Creating fixtures makes Box2D derive the mass from densities again, so a configured mass
        // has to be set anew.
        if (state.owner != nullptr) {
            state.owner->massDirty = true;
        }
        SyncListening(state);
        WakeAround(*body);
    }

    // A new size, scale or placement: where the new pieces match the fixtures one for one, the
    // fixtures take them and their contacts go on; otherwise the collider is built again.
    void Reshape(ColliderState& state) {
        ColliderGeometry geometry = Measure(state);
        const std::vector<Piece> pieces = Pieces(state, geometry);
        const auto sameType = [](const Piece& piece, const b2Fixture* fixture) {
            return piece.Shape().GetType() == fixture->GetType();
        };
        // Types are compared in order and the counts have to match. A box widened from 1 to 2
        // keeps its fixture, while a polygon now split into 3 pieces instead of 2 is rebuilt.
        // Without any piece, Build removes the fixtures.
        if (pieces.empty() || !std::equal(pieces.begin(), pieces.end(), state.fixtures.begin(),
                                          state.fixtures.end(), sameType)) {
            Build(state);
            return;
        }
        // Overwrites the shapes inside the fixtures. The generation stays as it is, so queued
        // reports about these contacts remain valid.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            b2Shape* shape = state.fixtures[i]->GetShape();
            if (pieces[i].circle) {
                *static_cast<b2CircleShape*>(shape) = pieces[i].circleShape;
            } else {
                *static_cast<b2PolygonShape*>(shape) = pieces[i].polygonShape;
            }
        }
        b2Body* body = state.Body();
        // The pose does not change, but setting it makes Box2D recompute the bounding boxes from
        // the new shapes; otherwise its searches would go on using the old boxes.
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the fixtures' bounds
        state.built = std::move(geometry);
        if (state.owner != nullptr) {
            state.owner->massDirty = true;
        }
        WakeAround(*body);
    }

    static bool ShapeChanged(const ColliderState& state) { return !state.built.SameShape(*state.component); }

    static bool PlacementChanged(const ColliderState& state) {
        // Measures only where the collider sits, which is cheaper than copying the shape as well.
        ColliderGeometry now;
        now.Place(*state.component, BodyFrame(state));
        return !now.SamePlacement(state.built);
    }

    // Takes over what changed on a collider since it was built.
    void SyncCollider(ColliderState& state) {
        const Collider& collider = *state.component;
        const Transform& transform = collider.GetTransform();
        if (collider.isTrigger != state.built.isTrigger) {
            Build(state);  // a trigger and a solid collider make different contacts
            return;
        }
        bool reshape = ShapeChanged(state);
        if (transform.Version() != state.seenVersion) {
            // Noted before the checks below, so a change that turns out to be harmless is not
            // examined again at the next sync.
            state.seenVersion = transform.Version();
            // A collider on its body's own object moves with that body, so the walk up the parents
            // can be skipped.
            const bool onOwnBody =
                state.owner != nullptr && &state.owner->component->Object() == &collider.Object();
            if (!onOwnBody && FindOwner(collider) != state.owner) {
                // The ProcessPending that follows in Sync and ApplyColliderFields attaches it to
                // the new owner and builds it there.
                MarkPending(state);  // re-parented to or away from a body
                return;
            }
            // No Body2D carries this collider, so its internal static body has to follow the
            // object here.
            if (state.internalBody != nullptr) {
                state.internalBody->SetTransform(ToB2(transform.Position().XY()),
                                                 Radians(transform.Rotation()));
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

    void SyncSurface(ColliderState& state) {
        const Collider& collider = *state.component;
        // The values are compared as well as the pointer, so editing a shared material reaches
        // each collider that uses it.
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
            // Box2D does not update the body's mass on a new density, hence the mark below.
            for (b2Fixture* fixture : state.fixtures) {
                fixture->SetDensity(std::max(0.0f, state.density));
            }
            if (state.owner != nullptr) {
                state.owner->massDirty = true;
            }
        }
    }

    // New values reach the fixtures and the contacts they are in now.
    static void ApplyMaterial(const ColliderState& state) {
        for (b2Fixture* fixture : state.fixtures) {
            fixture->SetFriction(std::max(0.0f, state.friction));
            fixture->SetRestitution(std::max(0.0f, state.bounciness));
        }
        b2Body* body = state.Body();
        if (body == nullptr) {
            return;
        }
        for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (StateOf(contact->GetFixtureA()) == &state || StateOf(contact->GetFixtureB()) == &state) {
                // A contact keeps the friction and restitution it mixed when it was made, so it
                // has to mix them again. Frictions of 0.4 and 0.9 mix to 0.6, the root of 0.36.
                contact->ResetFriction();
                contact->ResetRestitution();
            }
        }
    }

    void SyncLayer(ColliderState& state) {
        const int layer = state.component->Object().Layer();
        if (layer == state.builtLayer) {
            return;
        }
        // Stored before the refiltering, because ShouldCollide reads it when Box2D checks the
        // contacts again in the next step.
        state.builtLayer = layer;
        for (b2Fixture* fixture : state.fixtures) {
            fixture->Refilter();
        }
        if (b2Body* body = state.Body()) {
            WakeAround(*body);
        }
    }

    static bool HasListener(const SceneObject& object) {
        // Any other kind of component counts as a possible listener, whether or not it handles
        // contacts.
        return std::any_of(object.Components().begin(), object.Components().end(), [](const auto& component) {
            return dynamic_cast<const Collider*>(component.get()) == nullptr &&
                   dynamic_cast<const Body2D*>(component.get()) == nullptr;
        });
    }

    // Stay reports go only where some component may hear them.
    static void SyncListening(ColliderState& state) {
        const SceneObject& object = state.component->Object();
        const SceneObject* bodyObject = state.owner != nullptr ? &state.owner->component->Object() : nullptr;
        // With the body on the collider's own object, its components would otherwise be counted
        // twice.
        if (bodyObject == &object) {
            bodyObject = nullptr;
        }
        const std::size_t count =
            object.Components().size() + (bodyObject != nullptr ? bodyObject->Components().size() : 0);
        // Looking through the components needs casts, so it is repeated only when their number has
        // changed.
        if (count != state.componentsSeen) {
            state.componentsSeen = count;
            state.listens = HasListener(object) || (bodyObject != nullptr && HasListener(*bodyObject));
        }
    }

    // ---- the step ----

    void SyncSettings() {
        if (settings.Gravity() != appliedGravity) {
            appliedGravity = settings.Gravity();
            simulation.SetGravity(ToB2(appliedGravity));
            // Sleeping bodies are not pulled by gravity, so they would hang where they are under
            // the new one.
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
                    // Makes Box2D ask ShouldCollide again for existing contacts and look for pairs
                    // that the old table kept apart.
                    fixture->Refilter();
                }
                if (b2Body* body = collider->Body(); body != nullptr && !collider->fixtures.empty()) {
                    Wake(*body);
                }
            }
        }
    }

    // Brings the simulation up to date with the scene.
    void Sync() {
        SyncSettings();
        for (const auto& body : bodies) {
            if (body->enabled) {
                SyncBody(*body);
            }
        }
        // Colliders waiting to be built come first, so the loop below meets them attached; it
        // skips those still pending.
        ProcessPending();
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            ColliderState& state = *colliders[i];
            if (state.active && state.attached && !state.pending) {
                SyncCollider(state);
            }
        }
        // Picks up colliders that the loop found re-parented.
        ProcessPending();
        // After all collider work, since building and reshaping mark the mass. Disabled bodies are
        // included.
        for (const auto& body : bodies) {
            if (body->massDirty) {
                ApplyMass(*body);
            }
        }
    }

    void Step(double step) {
        const float dt = static_cast<float>(step);
        Sync();
        BeginMoves(dt);
        // Raised before the simulation runs, so contacts that begin in it carry this step's
        // number.
        ++steps;
        inStep = true;
        simulation.Step(dt, kVelocityIterations, kPositionIterations);
        inStep = false;
        // Velocities are restored and kinematic bodies put on target before Pull reads the poses.
        EndMoves();
        Pull();
        // Needs the final poses, and comes before CollectStays so that an overlap that has just
        // ended gets no stay.
        UpdateOverlaps();
        CollectStays();
        // Last, with the transforms up to date and no list of this step still being walked, as
        // callbacks may change bodies and colliders.
        DeliverQueued();
    }

    // ---- queries ----

    // Top-most first: the smallest z, then the later-created object.
    void Order(std::vector<Collider*>& hits) const {
        if (hits.size() < 2) {
            return;
        }
        std::vector<std::pair<float, Collider*>> keyed;
        for (Collider* hit : hits) {
            keyed.emplace_back(hit->GetTransform().Position().z, hit);
        }
        // Sorting by z alone brings equal depths next to each other, so ties show up in one pass
        // and the list of all colliders is fetched only when it is needed.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        bool tie = false;
        for (std::size_t i = 1; i < keyed.size(); ++i) {
            tie = tie || keyed[i].first == keyed[i - 1].first;
        }
        if (tie) {
            // The world lists objects (and so their colliders) in creation order.
            std::unordered_map<const Collider*, std::size_t> rank;
            std::size_t next = 0;
            for (const Collider* collider : world.FindComponents<Collider>(true)) {
                rank[collider] = next++;
            }
            // A higher rank means created later and comes first. For A, B, C created in that order
            // at z 0, -1 and 0, the result is B, C, A.
            std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
                return a.first != b.first ? a.first < b.first : rank[a.second] > rank[b.second];
            });
        }
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            hits[i] = keyed[i].second;
        }
    }

    static bool Accepts(const ColliderState* state, std::uint32_t layerMask) {
        // Goes by the object's layer and not by the trigger flag, so queries find triggers too.
        return state != nullptr && state->component != nullptr &&
               LayerMask::Contains(layerMask, state->component->Object().Layer());
    }

    static void AddOnce(std::vector<Collider*>& hits, Collider* collider) {
        // A collider made of several convex pieces can be hit more than once.
        if (std::find(hits.begin(), hits.end(), collider) == hits.end()) {
            hits.push_back(collider);
        }
    }

    std::vector<Collider*> OverlapPoint(Vector2 point, std::uint32_t layerMask) {
        // Takes over changes made since the last step. Contacts that end through this are queued
        // and not reported from here.
        Sync();
        std::vector<Collider*> hits;
        const b2Vec2 p = ToB2(point);
        b2AABB box;
        box.lowerBound = p - b2Vec2(kPointQueryMargin, kPointQueryMargin);
        box.upperBound = p + b2Vec2(kPointQueryMargin, kPointQueryMargin);
        QueryAdapter query([&](b2Fixture* fixture) {
            const ColliderState* state = StateOf(fixture);
            // Box2D offers what is near the box; the exact test decides.
            if (Accepts(state, layerMask) && fixture->TestPoint(p)) {
                AddOnce(hits, state->component);
            }
            return true;
        });
        simulation.QueryAABB(&query, box);
        Order(hits);
        return hits;
    }

    std::vector<Collider*> OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
        // Written this way round so that NaN also ends up as a point query, like zero and negative
        // radii.
        if (!(radius > 0.0f)) {
            return OverlapPoint(center, layerMask);
        }
        Sync();
        std::vector<Collider*> hits;
        b2CircleShape circle;
        circle.m_radius = radius;
        circle.m_p = ToB2(center);
        // The circle already lies in world coordinates, so its transform changes nothing.
        b2Transform identity;
        identity.SetIdentity();
        b2AABB box;
        circle.ComputeAABB(&box, identity, 0);
        QueryAdapter query([&](b2Fixture* fixture) {
            const ColliderState* state = StateOf(fixture);
            if (Accepts(state, layerMask) && b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity,
                                                           fixture->GetBody()->GetTransform())) {
                AddOnce(hits, state->component);
            }
            return true;
        });
        simulation.QueryAABB(&query, box);
        Order(hits);
        return hits;
    }

    std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance,
                                      std::uint32_t layerMask) {
        const float length = direction.Length();
        // The negated comparisons also reject NaN. A direction close to zero has no usable
        // heading.
        if (!(length >= 1e-6f) || !(distance > 0.0f)) {
            return std::nullopt;
        }
        Sync();
        const float reach = std::isfinite(distance) ? distance : kUnboundedRay;
        // Only the heading of `direction` counts, not its length. Direction (3, 4) with distance
        // 10 ends at origin + (6, 8), and a hit at fraction 0.25 reports a distance of 2.5.
        const Vector2 end = origin + direction / length * reach;
        std::optional<RaycastHit> best;
        RayAdapter ray([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            const ColliderState* state = StateOf(fixture);
            if (!Accepts(state, layerMask)) {
                // Ignores this fixture and lets the ray go on unshortened.
                return -1.0f;
            }
            if (!best || fraction < best->fraction) {
                best =
                    RaycastHit{state->component, FromB2(point), FromB2(normal), fraction * reach, fraction};
            }
            // Shortens the ray to this hit, so Box2D looks no further than the nearest one so far.
            // Fixtures are not offered in order of distance.
            return fraction;
        });
        simulation.RayCast(&ray, ToB2(origin), ToB2(end));
        return best;
    }

    bool ColliderOverlapPoint(const Collider& collider, Vector2 point) {
        Sync();
        const ColliderState* state = collider.state_;
        const b2Body* body = state != nullptr ? state->Body() : nullptr;
        // A disabled body keeps its fixtures, so the fixtures alone do not show whether the
        // collider is simulated.
        if (body == nullptr || !body->IsEnabled()) {
            return false;
        }
        return std::any_of(state->fixtures.begin(), state->fixtures.end(),
                           [&](const b2Fixture* fixture) { return fixture->TestPoint(ToB2(point)); });
    }

    Rect ColliderBounds(const Collider& collider) {
        Sync();
        const ColliderState* state = collider.state_;
        const b2Body* body = state != nullptr ? state->Body() : nullptr;
        // Not simulated or without a shape: an empty rectangle at the object, the same answer as
        // Collider::Bounds gives when unregistered.
        if (body == nullptr || !body->IsEnabled() || state->fixtures.empty()) {
            const Vector2 at = collider.GetTransform().Position().XY();
            return {at.x, at.y, 0.0f, 0.0f};
        }
        b2AABB total;
        for (std::size_t i = 0; i < state->fixtures.size(); ++i) {
            b2AABB box;
            state->fixtures[i]->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            // The first box starts the union; starting from an empty box at the origin would
            // stretch the result to include it.
            total = i == 0 ? box
                           : b2AABB{b2Min(total.lowerBound, box.lowerBound),
                                    b2Max(total.upperBound, box.upperBound)};
        }
        return {total.lowerBound.x, total.lowerBound.y, total.upperBound.x - total.lowerBound.x,
                total.upperBound.y - total.lowerBound.y};
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(*this, world)) {}

// Defaulted here, where Impl is complete, as its unique_ptr needs the full type to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) {
    return world.SystemOf<PhysicsWorld>();
}

PhysicsSettings& PhysicsWorld::Settings() {
    return impl_->settings;
}

const PhysicsSettings& PhysicsWorld::Settings() const {
    return impl_->settings;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vector2 worldPoint, std::uint32_t layerMask) {
    return impl_->OverlapPoint(worldPoint, layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
    return impl_->OverlapCircle(center, radius, layerMask);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    return impl_->Raycast(origin, direction, distance, layerMask);
}

std::int64_t PhysicsWorld::StepCount() const {
    return impl_->steps;
}

void PhysicsWorld::FixedStep(double step) {
    impl_->Step(step);
}

void PhysicsWorld::RegisterBody(Body2D& body) {
    impl_->RegisterBody(body);
}

void PhysicsWorld::UnregisterBody(Body2D& body) {
    impl_->UnregisterBody(body);
}

void PhysicsWorld::EnableBody(Body2D& body, bool enabled) {
    impl_->EnableBody(body, enabled);
}

void PhysicsWorld::ApplyBodyFields(Body2D& body) {
    // Setters come through here to take effect at once. Prepare settles pose and mass first, the
    // changed fields may mark the mass again, and Flush reports contacts ended by a change of
    // type.
    if (BodyState* state = impl_->Prepare(body)) {
        impl_->ApplyFields(*state);
        if (state->massDirty) {
            Impl::ApplyMass(*state);
        }
        impl_->Flush();
    }
}

Vector2 PhysicsWorld::BodyVelocity(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    return state != nullptr ? FromB2(state->body->GetLinearVelocity()) : Vector2{};
}

void PhysicsWorld::SetBodyVelocity(Body2D& body, Vector2 velocity) {
    if (BodyState* state = impl_->Prepare(body)) {
        state->body->SetLinearVelocity(ToB2(velocity));
    }
}

float PhysicsWorld::BodyAngularVelocity(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    return state != nullptr ? Degrees(state->body->GetAngularVelocity()) : 0.0f;
}

void PhysicsWorld::SetBodyAngularVelocity(Body2D& body, float degreesPerSecond) {
    if (BodyState* state = impl_->Prepare(body)) {
        state->body->SetAngularVelocity(Radians(degreesPerSecond));
        // A spin wakes a sleeping body, while setting zero lets it sleep on.
        if (degreesPerSecond != 0.0f) {
            Wake(*state->body);
        }
    }
}

Vector2 PhysicsWorld::BodyPosition(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    // An unregistered body has no pose in the simulation, so the object's transform answers.
    return state != nullptr ? FromB2(state->body->GetPosition()) : body.GetTransform().Position().XY();
}

float PhysicsWorld::BodyRotation(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    return state != nullptr ? Degrees(state->body->GetAngle()) : body.GetTransform().Rotation();
}

float PhysicsWorld::BodyMass(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    // Static and kinematic bodies have no mass in Box2D, so the configured field is returned.
    if (state == nullptr || state->body->GetType() != b2_dynamicBody) {
        return body.mass;
    }
    return state->body->GetMass();
}

void PhysicsWorld::AddBodyForce(Body2D& body, Vector2 force, ForceMode mode) {
    BodyState* state = impl_->Prepare(body);
    // A disabled body ignores forces; they are not saved up for later.
    if (state == nullptr || !state->enabled) {
        return;
    }
    // An impulse changes the velocity at once, while a force acts during the next step. On mass 2,
    // an impulse of 10 adds 5 units per second; a force of 10 over a step of 0.02 adds 0.1.
    if (mode == ForceMode::Impulse) {
        state->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        state->body->ApplyForceToCenter(ToB2(force), true);
    }
}

void PhysicsWorld::AddBodyTorque(Body2D& body, float torque, ForceMode mode) {
    BodyState* state = impl_->Prepare(body);
    if (state == nullptr || !state->enabled) {
        return;
    }
    if (mode == ForceMode::Impulse) {
        state->body->ApplyAngularImpulse(torque, true);
    } else {
        state->body->ApplyTorque(torque, true);
    }
}

void PhysicsWorld::MoveBodyPosition(Body2D& body, Vector2 position) {
    impl_->Move(body, ToB2(position), std::nullopt);
}

void PhysicsWorld::MoveBodyRotation(Body2D& body, float degrees) {
    impl_->Move(body, std::nullopt, Radians(degrees));
}

bool PhysicsWorld::BodyAwake(const Body2D& body) {
    const BodyState* state = impl_->Prepare(body);
    return state != nullptr && state->enabled && state->body->IsAwake();
}

void PhysicsWorld::SetBodyAwake(Body2D& body, bool awake) {
    if (BodyState* state = impl_->Prepare(body)) {
        // Putting a body to sleep also clears its velocity and gathered forces in Box2D.
        state->body->SetAwake(awake);
    }
}

bool PhysicsWorld::BodySimulated(const Body2D& body) const {
    return body.state_ != nullptr && body.state_->enabled;
}

void PhysicsWorld::RegisterCollider(Collider& collider) {
    impl_->RegisterCollider(collider);
}

void PhysicsWorld::UnregisterCollider(Collider& collider) {
    impl_->UnregisterCollider(collider);
}

void PhysicsWorld::EnableCollider(Collider& collider, bool enabled) {
    impl_->EnableCollider(collider, enabled);
}

void PhysicsWorld::ApplyColliderFields(Collider& collider) {
    // A collider still waiting is built first, with the new values. The second call below handles
    // one found re-parented, and Flush reports the contacts that ended on the way.
    impl_->ProcessPending();
    ColliderState* state = collider.state_;
    if (state != nullptr && state->active && state->attached) {
        impl_->SyncCollider(*state);
        impl_->ProcessPending();
    }
    impl_->Flush();
}

bool PhysicsWorld::ColliderOverlapPoint(const Collider& collider, Vector2 worldPoint) {
    return impl_->ColliderOverlapPoint(collider, worldPoint);
}

Rect PhysicsWorld::ColliderBounds(const Collider& collider) {
    return impl_->ColliderBounds(collider);
}

}  // namespace Engine
