#pragma once

// The private side of PhysicsWorld: one Box2D world kept in step with the scene's bodies and
// colliders. Its members are defined by concept, one file each:
//   PhysicsStep.cpp          the simulation's lifetime, taking over the scene, the step
//   PhysicsContacts.cpp      Box2D's callbacks, contact records, trigger overlaps Box2D does not pair
//   PhysicsReports.cpp       queueing and delivering the enter, stay and exit reports
//   PhysicsBodySync.cpp      bodies: registration, fields and mass, poses both ways, scripted moves
//   PhysicsColliders.cpp     colliders: registration, attachment to bodies, fixtures
//   PhysicsColliderSync.cpp  taking over what changed on a built collider
//   PhysicsQueries.cpp       overlap and ray queries, one collider's point test and bounds
//
// Sections:
//   helpers                   degrees and radians, Box2D vectors, waking a body, a query callback
//   body and collider states  what the simulation keeps for each Body2D and each Collider
//   contact snapshots         what a solid contact's details are worked out from
//   the implementation        the Box2D world, its records and queues; the members grouped by file

#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

namespace PhysicsDetail {

// ---- helpers ----

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

inline float Radians(float degrees) {
    return degrees * kRadiansPerDegree;
}
inline float Degrees(float radians) {
    return radians / kRadiansPerDegree;
}
inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline void Wake(b2Body& body) {
    if (!body.IsAwake()) {
        body.SetAwake(true);
    }
}

template <class F>
class QueryAdapter final : public b2QueryCallback {
public:
    explicit QueryAdapter(F report) : report_(std::move(report)) {}
    bool ReportFixture(b2Fixture* fixture) override { return report_(fixture); }

private:
    F report_;
};

// ---- body and collider states ----

struct ColliderState;

// A Body2D's side of the simulation. What every step reads comes first, within one cache line.
struct alignas(64) BodyState {
    Body2D* component = nullptr;
    Transform* transform = nullptr;  // the component's object's, kept at hand for the step
    b2Body* body = nullptr;
    // The transform version last taken over or written, and the pose last written into it.
    std::uint64_t seenVersion = 0;
    // The field values in effect.
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.0f;
    bool enabled = false;
    bool useAutoMass = false;
    bool fixedRotation = false;
    bool massDirty = true;
    b2Vec2 pulledPosition{0.0f, 0.0f};
    float pulledAngle = 0.0f;
    std::vector<ColliderState*> colliders;
    std::size_t index = 0;  // in Impl::bodies
    // MovePosition / MoveRotation for the next step.
    bool moving = false;
    std::optional<b2Vec2> positionTarget;
    std::optional<float> angleTarget;
    b2Vec2 savedVelocity{0.0f, 0.0f};
    float savedAngularVelocity = 0.0f;
};

// A Collider's side of the simulation. States are pooled and reused; `life` tells a reused state
// from the one a queued report refers to. What every step reads comes first, within two cache
// lines.
struct alignas(64) ColliderState {
    Collider* component = nullptr;
    SceneObject* sceneObject = nullptr;  // the collider's, kept at hand for the step
    BodyState* owner = nullptr;
    std::uint64_t seenVersion = 0;
    const PhysicsMaterial* material = nullptr;
    float friction = PhysicsMaterial::kDefaultFriction;
    float bounciness = PhysicsMaterial::kDefaultBounciness;
    float density = 1.0f;
    int builtLayer = 0;
    bool active = false;     // active and enabled: it wants to be simulated
    bool pending = false;    // to be (re)built at the next sync
    bool attached = false;   // has its body (owner or internal)
    bool onOwnBody = false;  // the owner is on the collider's own object
    bool upToDate = false;   // scratch of Pull: its transform was taken over before the body moved it
    ColliderGeometry built;
    std::size_t index = 0;  // in Impl::colliders
    std::uint64_t life = 0;
    // Grows whenever the fixtures are removed or rebuilt: reports of older contacts are stale.
    std::uint64_t generation = 0;
    b2Body* internalBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    // The contact hooks the components of the objects it reports to implement: its own object's
    // and, when it differs, its body's object's.
    struct Listeners {
        static constexpr std::size_t kTracked = 8;  // components whose own hooks are kept
        static constexpr std::uint64_t kNoVersion = UINT64_MAX;

        std::size_t count = SIZE_MAX;  // the object's components when they were last looked at
        const Component* last = nullptr;
        std::uint8_t hooks = ComponentAccess::kAllContactHooks;
        std::array<std::uint8_t, kTracked> each{};  // the hooks of the first components
        // The first components themselves, as of the world's structure version `version`: while
        // that holds, no component anywhere was added, removed, enabled or disabled.
        std::uint64_t version = kNoVersion;
        std::array<Component*, kTracked> taken{};

        // Components are added at the back: their count and the last one tell whether they changed.
        bool Current(const SceneObject& object) const {
            const auto& components = object.Components();
            return components.size() == count &&
                   (components.empty() ? nullptr : components.back().get()) == last;
        }
        // Whether the component at `position` may implement `hook`.
        bool Hears(std::size_t position, std::uint8_t hook) const {
            return position >= kTracked || position >= count || (each[position] & hook) != 0;
        }
        // Whether they and the copy of the components hold at the structure version `now`.
        bool Kept(std::uint64_t now) const { return version == now; }
        void Forget() { version = kNoVersion; }
    };
    Listeners ownListeners;
    Listeners bodyListeners;

    b2Body* Body() const { return owner != nullptr ? owner->body : internalBody; }
    std::uint8_t Hooks() const { return ownListeners.hooks | bodyListeners.hooks; }
};

// ---- contact snapshots ----

// A solid contact as a report needs it once the step is over: its manifold (no points for an
// exit) and both bodies' poses and motion, copied when the report is queued.
struct ContactSnapshot {
    b2Manifold manifold{};
    b2Transform transformA{};
    b2Transform transformB{};
    float radiusA = 0.0f;
    float radiusB = 0.0f;
    b2Vec2 centerA{0.0f, 0.0f};
    b2Vec2 centerB{0.0f, 0.0f};
    b2Vec2 velocityA{0.0f, 0.0f};
    b2Vec2 velocityB{0.0f, 0.0f};
    float spinA = 0.0f;
    float spinB = 0.0f;
};

}  // namespace PhysicsDetail

// ---- the implementation ----

struct PhysicsWorld::Impl final : public b2ContactListener, public b2ContactFilter {
    using BodyState = PhysicsDetail::BodyState;
    using ColliderState = PhysicsDetail::ColliderState;

    enum class EventKind { Enter, Stay, Exit };

    // A contact that is touching now: from Box2D (contact set), or a trigger overlap between
    // bodies Box2D does not pair (contact null).
    struct ContactRecord {
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        b2Fixture* fixtureA = nullptr;
        b2Fixture* fixtureB = nullptr;
        b2Contact* contact = nullptr;
        std::uint64_t id = 0;
        bool trigger = false;
        // Ended while reports were being delivered: left in place, so that the indices of the
        // stays still to come hold, and dropped when delivery is over.
        bool ended = false;
        std::int64_t beganStep = 0;
        std::int64_t seenStep = 0;
    };

    struct Side {
        ColliderState* state = nullptr;
        std::uint64_t life = 0;
        std::uint64_t generation = 0;
        Handle<SceneObject> bodyObject;  // the body's object when it is not the collider's
    };

    static constexpr std::uint32_t kNoSnapshot = UINT32_MAX;

    // A queued enter or exit; a solid contact's keeps a snapshot of the contact. (Stays are not
    // queued: they are delivered from the contact records right after the step that found them.)
    struct Event {
        EventKind kind = EventKind::Enter;
        std::uint64_t contact = 0;  // the record's id
        bool trigger = false;
        Side a;
        Side b;
        std::uint32_t snapshot = kNoSnapshot;
    };

    // A solid contact's report on its way to one side: what that side's Collision works its
    // points, normal and relative velocity out from when a listener first reads them. An enter
    // or exit has its snapshot; a stay reads its live contact while the record lasts.
    struct Source final : PhysicsDetail::ContactSource {
        Source(const PhysicsDetail::ContactSnapshot& copied, bool isB) : snapshot(copied), sideB(isB) {}
        Collision::Details Details() const override { return DetailsOf(snapshot, sideB); }

        const PhysicsDetail::ContactSnapshot& snapshot;
        bool sideB;
    };
    struct LiveSource final : PhysicsDetail::ContactSource {
        LiveSource(const Impl& world, std::size_t record, bool isB)
            : impl(world), index(record), sideB(isB) {}
        Collision::Details Details() const override;

        const Impl& impl;
        std::size_t index;  // in Impl::contacts
        bool sideB;
    };

    // One side of a report being delivered.
    struct Delivery {
        EventKind kind;
        bool trigger;
        ColliderState& self;
        ColliderState& other;
        const PhysicsDetail::ContactSource* source;  // none for a trigger
    };

    struct Batch {
        std::vector<Event> events;
        std::vector<PhysicsDetail::ContactSnapshot> snapshots;

        void Clear() {
            events.clear();
            snapshots.clear();
        }
    };

    using FixturePair = std::pair<const b2Fixture*, const b2Fixture*>;
    struct Piece;  // a piece of a collider as a Box2D shape

    PhysicsWorld& owner;
    World& world;
    PhysicsSettings settings;
    b2World simulation{PhysicsDetail::ToB2(PhysicsSettings::kDefaultGravity)};
    Vector2 appliedGravity = PhysicsSettings::kDefaultGravity;
    std::uint64_t appliedTable = 0;

    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliderPool;
    std::vector<ColliderState*> freeColliders;
    std::vector<ColliderState*> colliders;
    std::vector<ColliderState*> pending;
    std::vector<BodyState*> movers;

    std::vector<ContactRecord> contacts;
    std::unordered_map<const b2Contact*, std::size_t> contactIndex;
    std::map<FixturePair, std::size_t> overlapIndex;
    std::uint64_t nextContactId = 1;
    // (contact id, side) pairs whose enter was delivered: only those hear the exit.
    std::unordered_set<std::uint64_t> announced;
    Batch queue;
    Batch spareBatch;
    // The records whose stays the last step found, delivered after its enters and exits.
    std::vector<std::uint32_t> stays;
    int delivering = 0;  // nested deliveries under way: records that end meanwhile stay in place
    bool anyEnded = false;
    class Delivering;

    std::int64_t steps = 0;
    bool inStep = false;
    // What the last sync saw, for the work after the step: whether an enabled body is kinematic
    // (trigger overlaps to look for), the contact hooks of every collider's listeners, and the
    // world's structure version.
    bool kinematicBodies = false;
    std::uint8_t heardHooks = ComponentAccess::kAllContactHooks;
    std::uint64_t syncedStructure = UINT64_MAX;

    Impl(PhysicsWorld& physics, World& w);
    ~Impl() override;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Box2D's user data accessor is not const, though reading it changes nothing.
    static ColliderState* StateOf(const b2Fixture* fixture) {
        return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }

    // ---- the step (PhysicsStep.cpp) ----

    void SyncSettings();
    // Brings the simulation up to date with the scene.
    void Sync();
    void Step(double step);

    // ---- Box2D callbacks, inside the step: record only (PhysicsContacts.cpp) ----

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // ---- contact records (PhysicsContacts.cpp) ----

    void AddRecord(ContactRecord record);
    void RemoveRecord(std::size_t index);
    // Drops the records that ended during delivery.
    void DropEnded();
    static FixturePair Key(const b2Fixture* a, const b2Fixture* b);
    void Unindex(const ContactRecord& record);
    void Reindex(std::size_t index);

    // ---- trigger overlaps Box2D does not pair (PhysicsContacts.cpp) ----
    // Kinematic bodies against static and kinematic ones.

    void UpdateOverlaps();
    void FindOverlaps(const BodyState& body);
    void NoteOverlap(ColliderState& state, b2Fixture* fixture, b2Fixture* found);
    void EndOverlapsOf(const ColliderState& state);
    void EndOverlapsOf(const BodyState& body);

    // ---- queueing reports (PhysicsReports.cpp) ----

    static Side SideOf(ColliderState& state);
    bool Announced(const ContactRecord& record) const;
    // The hook a report of this kind calls.
    static std::uint8_t HookOf(EventKind kind, bool trigger);
    // Nothing is reported where no component implements the hook (an enter goes where any hook of
    // its kind is, since only a side that had the enter hears the exit).
    void Queue(EventKind kind, const ContactRecord& record);
    // A stay between two bodies that both sleep is not reported: their contact is unchanged.
    static bool Resting(const b2Body& body);
    static PhysicsDetail::ContactSnapshot Snapshot(const b2Contact* contact, const b2Fixture& fixtureA,
                                                   const b2Fixture& fixtureB, bool withPoints);
    static Collision::Details DetailsOf(const PhysicsDetail::ContactSnapshot& snapshot, bool sideB);

    // ---- delivering reports (PhysicsReports.cpp) ----

    static bool Alive(const Side& side);
    static bool Current(const Side& side);
    // Reports a batch. Callbacks may add, remove and change anything: every report re-checks that
    // both colliders still exist (and, but for exits, that the contact was not ended meanwhile),
    // and an exit goes only to a side that heard the enter.
    void Deliver(const Batch& batch);
    static bool StillDue(const Event& event, const Side& self, const Side& other);
    void DeliverSide(const Event& event, const PhysicsDetail::ContactSnapshot* snapshot, std::uint64_t side,
                     const Side& self, const Side& other);
    // Both sides of each stay found by CollectStays, while its record lasts.
    void DeliverStays();
    void DeliverStay(std::size_t index, bool sideB);
    // Brings the listeners of `object` (the collider's or its body's) up to date: callbacks may
    // add, remove, enable and disable components.
    void Listen(ColliderState::Listeners& listeners, const SceneObject* object) const;
    // The collider's body's object, when it is not the collider's.
    static SceneObject* OtherBodyObject(const ColliderState& state);
    // To the collider's object and its body's (when that is another object, while `bodyHandle`,
    // if given, still refers to it). `due` tells whether the report still goes out.
    template <class Due>
    void Reach(const Delivery& delivery, SceneObject* bodyObject, const Handle<SceneObject>* bodyHandle,
               const ColliderState::Listeners& bodyListeners, const Due& due) const;
    template <class Due>
    void DeliverToObject(SceneObject& object, const Delivery& delivery, const Collision& collision,
                         const ColliderState::Listeners& listeners, const Due& due) const;
    static void Invoke(Component& component, const Delivery& delivery, const Collision& collision);
    // Reports what is queued now (the exits of a removal, inside the call that removed).
    void Flush();
    void DeliverQueued();
    void CollectStays();

    // ---- bodies: registration (PhysicsBodySync.cpp) ----

    BodyState* Prepare(const Body2D& component);
    void RegisterBody(Body2D& component);
    // Colliders of the object and its children (down to another body) re-attach to this body.
    void ClaimColliders(SceneObject& object, const Body2D& body);
    void UnregisterBody(Body2D& component);
    void EnableBody(Body2D& component, bool enabled);

    // ---- bodies: fields and mass (PhysicsBodySync.cpp) ----

    void ApplyFields(BodyState& state);
    // Box2D derives mass and inertia from densities; unless the body uses that, its mass is set and
    // the inertia scaled to match.
    static void ApplyMass(BodyState& state);

    // ---- bodies: poses both ways (PhysicsBodySync.cpp) ----

    void PushPose(BodyState& state);
    // Code moved or changed a body: it, what it touched and what it may touch now must not sleep
    // through that.
    void WakeAround(b2Body& body);
    void SyncBody(BodyState& state);
    // Simulated poses into the transforms; not counted as moves by code.
    void Pull();

    // ---- bodies: scripted moves (PhysicsBodySync.cpp) ----

    void Move(Body2D& component, std::optional<b2Vec2> position, std::optional<float> angle);
    static void ClearMove(BodyState& state);
    // Velocities that carry each moved body to its target within the step.
    void BeginMoves(float step);
    void EndMoves();

    // ---- colliders: registration (PhysicsColliders.cpp) ----

    ColliderState& Acquire();
    void RegisterCollider(Collider& component);
    void UnregisterCollider(Collider& component);
    void EnableCollider(Collider& component, bool enabled);
    void MarkPending(ColliderState& state);
    void ProcessPending();

    // ---- colliders: attachment to bodies (PhysicsColliders.cpp) ----

    // The nearest body made on the collider's object or its parents.
    static BodyState* FindOwner(const Collider& collider);
    void Build(ColliderState& state);
    void Attach(ColliderState& state, BodyState* body);
    void Detach(ColliderState& state);
    void DestroyFixtures(ColliderState& state);

    // ---- colliders: fixtures (PhysicsColliders.cpp) ----

    // Where the collider sits: its body's object, unless that is the collider's own object.
    // (Inline: the collider sync asks it of every moved collider in every step.)
    static const Transform* BodyFrame(const ColliderState& state) {
        return state.owner != nullptr && !state.onOwnBody ? state.owner->transform : nullptr;
    }
    static ColliderGeometry Measure(const ColliderState& state);
    static std::vector<Piece> Pieces(const ColliderState& state, const ColliderGeometry& geometry);
    void CreateFixtures(ColliderState& state);
    // A new size, scale or placement: where the new pieces match the fixtures one for one, the
    // fixtures take them and their contacts go on; otherwise the collider is built again.
    void Reshape(ColliderState& state);

    // ---- colliders: taking over changes (PhysicsColliderSync.cpp) ----

    static bool ShapeChanged(const ColliderState& state);
    static bool PlacementChanged(const ColliderState& state);
    // Takes over what changed on a collider since it was built.
    void SyncCollider(ColliderState& state);
    void SyncSurface(ColliderState& state);
    // New values reach the fixtures and the contacts they are in now.
    static void ApplyMaterial(const ColliderState& state);
    void SyncLayer(ColliderState& state);
    // The contact hooks the object's components implement (all of them for a class the type
    // registry does not know).
    static void SyncListeners(ColliderState::Listeners& listeners, const SceneObject* object);
    // Reports go only to objects with a component that implements their hook.
    void SyncListening(ColliderState& state);

    // ---- queries (PhysicsQueries.cpp) ----

    // Top-most first: the smallest z, then the later-created object.
    void Order(std::vector<Collider*>& hits) const;
    static bool Accepts(const ColliderState* state, std::uint32_t layerMask);
    static void AddOnce(std::vector<Collider*>& hits, Collider* collider);
    std::vector<Collider*> OverlapPoint(Vector2 point, std::uint32_t layerMask);
    std::vector<Collider*> OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask);
    std::optional<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance,
                                      std::uint32_t layerMask);
    bool ColliderOverlapPoint(const Collider& collider, Vector2 point);
    Rect ColliderBounds(const Collider& collider);
};

}  // namespace Engine
