// Point, circle and ray queries, and one collider's point test and bounds.

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace Engine {
namespace {

// Rays without an end are cast this far.
constexpr float kUnboundedRay = 1e6f;
// Half the side of the box searched around a point. TestPoint decides afterwards, so the margin
// adds no hits of its own.
constexpr float kPointQueryMargin = 1e-4f;

// Lets a lambda serve as Box2D's ray callback. What the lambda returns goes straight to Box2D and
// steers the rest of the cast.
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

using PhysicsDetail::FromB2;
using PhysicsDetail::QueryAdapter;
using PhysicsDetail::ToB2;

// Sorts by z, lowest first, and among equals the collider created later comes first. With A and B
// at z 0, created in that order, and C at z 1, the result is B, A, C.
void PhysicsWorld::Impl::Order(std::vector<Collider*>& hits) const {
    if (hits.size() < 2) {
        return;
    }
    std::vector<std::pair<float, Collider*>> keyed;
    for (Collider* hit : hits) {
        keyed.emplace_back(hit->GetTransform().Position().z, hit);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    bool tie = false;
    for (std::size_t i = 1; i < keyed.size(); ++i) {
        // After the sort equal depths are neighbours, so comparing adjacent pairs finds any tie.
        // Without one, the walk over all the world's colliders is spared.
        tie = tie || keyed[i].first == keyed[i - 1].first;
    }
    if (tie) {
        // The world lists objects (and so their colliders) in creation order.
        std::unordered_map<const Collider*, std::size_t> rank;
        std::size_t next = 0;
        for (const Collider* collider : world.FindComponents<Collider>(true)) {
            rank[collider] = next++;
        }
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : rank[a.second] > rank[b.second];
        });
    }
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        hits[i] = keyed[i].second;
    }
}

bool PhysicsWorld::Impl::Accepts(const ColliderState* state, std::uint32_t layerMask) {
    // Uses the object's present layer, unlike ShouldCollide, which goes by the layer noted at
    // build time.
    return state != nullptr && state->component != nullptr &&
           LayerMask::Contains(layerMask, state->component->Object().Layer());
}

void PhysicsWorld::Impl::AddOnce(std::vector<Collider*>& hits, Collider* collider) {
    // A collider made of several pieces can be found once per fixture, but is listed once.
    if (std::find(hits.begin(), hits.end(), collider) == hits.end()) {
        hits.push_back(collider);
    }
}

std::vector<Collider*> PhysicsWorld::Impl::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    Sync();
    std::vector<Collider*> hits;
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    // The box search merely gathers candidates by their bounds; TestPoint then checks the shape
    // itself.
    box.lowerBound = p - b2Vec2(kPointQueryMargin, kPointQueryMargin);
    box.upperBound = p + b2Vec2(kPointQueryMargin, kPointQueryMargin);
    QueryAdapter query([&](b2Fixture* fixture) {
        const ColliderState* state = StateOf(fixture);
        if (Accepts(state, layerMask) && fixture->TestPoint(p)) {
            AddOnce(hits, state->component);
        }
        return true;
    });
    simulation.QueryAABB(&query, box);
    Order(hits);
    return hits;
}

std::vector<Collider*> PhysicsWorld::Impl::OverlapCircle(Vector2 center, float radius,
                                                         std::uint32_t layerMask) {
    // Written as a negation so that NaN lands here too, along with zero and negative radii.
    // OverlapPoint does its own Sync.
    if (!(radius > 0.0f)) {
        return OverlapPoint(center, layerMask);
    }
    Sync();
    std::vector<Collider*> hits;
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = ToB2(center);
    b2Transform identity;
    // The circle's centre is already in world coordinates, so its transform must add nothing.
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    QueryAdapter query([&](b2Fixture* fixture) {
        const ColliderState* state = StateOf(fixture);
        // The query can return fixtures whose bounds alone meet the box, such as one near its
        // corner, so the shapes are tested exactly.
        if (Accepts(state, layerMask) &&
            b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform())) {
            AddOnce(hits, state->component);
        }
        return true;
    });
    simulation.QueryAABB(&query, box);
    Order(hits);
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Impl::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                      std::uint32_t layerMask) {
    const float length = direction.Length();
    // The negated tests also refuse NaN. A direction too short to normalise, or a distance of zero
    // or less, gives no hit.
    if (!(length >= 1e-6f) || !(distance > 0.0f)) {
        return std::nullopt;
    }
    Sync();
    const float reach = std::isfinite(distance) ? distance : kUnboundedRay;
    // The direction is normalised first: (3, 4) with distance 10 ends at origin + (6, 8). A hit at
    // fraction 0.25 is then reported at distance 2.5.
    const Vector2 end = origin + direction / length * reach;
    std::optional<RaycastHit> best;
    RayAdapter ray([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
        const ColliderState* state = StateOf(fixture);
        if (!Accepts(state, layerMask)) {
            // Tells Box2D to pass over this fixture and leave the ray's length as it is. The layer
            // is the sole ground for that, so sensors can be hit.
            return -1.0f;
        }
        // Fixtures are reported in no set order, so the first one need not be the nearest.
        if (!best || fraction < best->fraction) {
            best = RaycastHit{state->component, FromB2(point), FromB2(normal), fraction * reach, fraction};
        }
        // Cuts the ray at this hit, so fixtures farther away need not be looked at.
        return fraction;
    });
    simulation.RayCast(&ray, ToB2(origin), ToB2(end));
    return best;
}

bool PhysicsWorld::Impl::ColliderOverlapPoint(const Collider& collider, Vector2 point) {
    Sync();
    const ColliderState* state = collider.state_;
    const b2Body* body = state != nullptr ? state->Body() : nullptr;
    // A collider that is not registered, has no body or sits on a disabled one contains no point.
    if (body == nullptr || !body->IsEnabled()) {
        return false;
    }
    // Asks the collider's own fixtures directly, with no world query and no layer mask; one piece
    // containing the point is enough.
    return std::any_of(state->fixtures.begin(), state->fixtures.end(),
                       [&](const b2Fixture* fixture) { return fixture->TestPoint(ToB2(point)); });
}

Rect PhysicsWorld::Impl::ColliderBounds(const Collider& collider) {
    Sync();
    const ColliderState* state = collider.state_;
    const b2Body* body = state != nullptr ? state->Body() : nullptr;
    // Without fixtures on an enabled body, the bounds are an empty rectangle at the transform's
    // position.
    if (body == nullptr || !body->IsEnabled() || state->fixtures.empty()) {
        const Vector2 at = collider.GetTransform().Position().XY();
        return {at.x, at.y, 0.0f, 0.0f};
    }
    b2AABB total;
    for (std::size_t i = 0; i < state->fixtures.size(); ++i) {
        b2AABB box;
        // Worked out from the shape and the body's present transform, because the boxes in Box2D's
        // tree are enlarged.
        state->fixtures[i]->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        // The first box starts the union, since a new b2AABB holds no set values. Boxes (0, 0)-(2,
        // 1) and (1, -1)-(3, 0.5) give (0, -1)-(3, 1), returned as position (0, -1) and size (3,
        // 2).
        total =
            i == 0 ? box
                   : b2AABB{b2Min(total.lowerBound, box.lowerBound), b2Max(total.upperBound, box.upperBound)};
    }
    return {total.lowerBound.x, total.lowerBound.y, total.upperBound.x - total.lowerBound.x,
            total.upperBound.y - total.lowerBound.y};
}

}  // namespace Engine
