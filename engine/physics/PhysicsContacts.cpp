// Which contacts exist: Box2D's begin and end, and the trigger overlaps Box2D does not pair.

#include "engine/physics/PhysicsWorldImpl.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

namespace Engine {

using PhysicsDetail::QueryAdapter;

// ---- Box2D callbacks (inside the step: record only) ----

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Goes by the layer noted when the fixtures were built, not the object's present one. A
    // fixture without a state collides with everything.
    const ColliderState* a = StateOf(fixtureA);
    const ColliderState* b = StateOf(fixtureB);
    return a == nullptr || b == nullptr || settings.LayersCollide(a->builtLayer, b->builtLayer);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    ColliderState* a = StateOf(contact->GetFixtureA());
    ColliderState* b = StateOf(contact->GetFixtureB());
    // A contact gets one record at most, and none if either fixture has no state.
    if (a == nullptr || b == nullptr || contactIndex.contains(contact)) {
        return;
    }
    ContactRecord record;
    record.a = a;
    record.b = b;
    record.fixtureA = contact->GetFixtureA();
    record.fixtureB = contact->GetFixtureB();
    record.contact = contact;
    record.trigger = record.fixtureA->IsSensor() || record.fixtureB->IsSensor();
    // CollectStays wants beganStep below the current step, so a contact begun in step 7 has its
    // first stay in step 8.
    record.beganStep = steps;
    record.seenStep = steps;
    AddRecord(record);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    // Box2D also calls this when a fixture with touching contacts is destroyed, so exits caused by
    // removals come this way too. Contacts without a record are ignored.
    const auto found = contactIndex.find(contact);
    if (found != contactIndex.end()) {
        RemoveRecord(found->second);
    }
}

// ---- contact records ----

void PhysicsWorld::Impl::AddRecord(ContactRecord record) {
    // The id names the contact for good, while its index moves as records are removed. Reports use
    // id * 2 and id * 2 + 1 for the two sides.
    record.id = nextContactId++;
    if (record.contact != nullptr) {
        contactIndex[record.contact] = contacts.size();
    } else {
        overlapIndex[Key(record.fixtureA, record.fixtureB)] = contacts.size();
    }
    contacts.push_back(record);
    Queue(EventKind::Enter, record);
}

void PhysicsWorld::Impl::RemoveRecord(std::size_t index) {
    // Queued first, because the exit is made from the record's colliders and fixtures, which the
    // lines below wipe or overwrite.
    Queue(EventKind::Exit, contacts[index]);
    Unindex(contacts[index]);
    // During a delivery the list of stays and the live sources hold indices into contacts, so
    // nothing may move. The slot is blanked and stays until DropEnded.
    if (delivering > 0) {
        contacts[index] = ContactRecord{};  // nothing refers to it any more
        contacts[index].ended = true;
        anyEnded = true;
        return;
    }
    // The last record fills the gap: removing 1 of 5 moves record 4 to slot 1, and its map entry
    // must follow.
    if (index + 1 != contacts.size()) {
        contacts[index] = contacts.back();
        Reindex(index);
    }
    contacts.pop_back();
}

void PhysicsWorld::Impl::DropEnded() {
    if (!anyEnded) {
        return;
    }
    anyEnded = false;
    std::erase_if(contacts, [](const ContactRecord& record) { return record.ended; });
    // Erasing shifts the survivors, so their map entries are written anew. The ended ones left the
    // maps in RemoveRecord.
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        Reindex(i);
    }
}

auto PhysicsWorld::Impl::Key(const b2Fixture* a, const b2Fixture* b) -> FixturePair {
    // Ordered by address, so a pair has one key whichever fixture comes first. Two kinematic
    // bodies find each other once from each side and must meet the same record.
    return a < b ? FixturePair{a, b} : FixturePair{b, a};
}

void PhysicsWorld::Impl::Unindex(const ContactRecord& record) {
    if (record.contact != nullptr) {
        contactIndex.erase(record.contact);
    } else {
        overlapIndex.erase(Key(record.fixtureA, record.fixtureB));
    }
}

void PhysicsWorld::Impl::Reindex(std::size_t index) {
    const ContactRecord& record = contacts[index];
    if (record.contact != nullptr) {
        contactIndex[record.contact] = index;
    } else {
        overlapIndex[Key(record.fixtureA, record.fixtureB)] = index;
    }
}

// ---- trigger overlaps Box2D does not pair: kinematic bodies against static and kinematic ones ----

void PhysicsWorld::Impl::UpdateOverlaps() {
    bool any = false;
    for (const auto& body : bodies) {
        if (body->enabled && body->type == BodyType::Kinematic) {
            any = true;
            FindOverlaps(*body);
        }
    }
    // Without a kinematic body there may still be overlaps from before; nothing has stamped them
    // in this step, so the sweep below ends them.
    if (!any && overlapIndex.empty()) {
        return;
    }
    // Backwards, because RemoveRecord may move the last record into slot i, and that one has been
    // looked at already. Blanked slots have a null contact too, hence the test of ended.
    for (std::size_t i = contacts.size(); i-- > 0;) {
        if (contacts[i].contact == nullptr && !contacts[i].ended && contacts[i].seenStep != steps) {
            RemoveRecord(i);
        }
    }
}

void PhysicsWorld::Impl::FindOverlaps(const BodyState& body) {
    for (ColliderState* collider : body.colliders) {
        for (b2Fixture* fixture : collider->fixtures) {
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, body.body->GetTransform(), 0);
            // The query compares bounding boxes alone; NoteOverlap makes the exact test. Returning
            // true keeps the search going.
            QueryAdapter query([&](b2Fixture* found) {
                NoteOverlap(*collider, fixture, found);
                return true;
            });
            simulation.QueryAABB(&query, box);
        }
    }
}

void PhysicsWorld::Impl::NoteOverlap(ColliderState& state, b2Fixture* fixture, b2Fixture* found) {
    ColliderState* other = StateOf(found);
    const b2Body* otherBody = found->GetBody();
    // Pairs with a dynamic body are left to Box2D, which makes contacts for them itself. The cheap
    // tests come before the exact shape test.
    if (other == nullptr || otherBody == fixture->GetBody() || otherBody->GetType() == b2_dynamicBody ||
        !(fixture->IsSensor() || found->IsSensor()) ||
        !settings.LayersCollide(state.builtLayer, other->builtLayer) ||
        !b2TestOverlap(fixture->GetShape(), 0, found->GetShape(), 0, fixture->GetBody()->GetTransform(),
                       otherBody->GetTransform())) {
        return;
    }
    const auto existing = overlapIndex.find(Key(fixture, found));
    if (existing != overlapIndex.end()) {
        // The stamp is what keeps the overlap alive: UpdateOverlaps ends those not seen in the
        // current step.
        contacts[existing->second].seenStep = steps;
        return;
    }
    // The contact stays null, which marks the record as an overlap and sends it to overlapIndex.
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

void PhysicsWorld::Impl::EndOverlapsOf(const ColliderState& state) {
    if (overlapIndex.empty()) {
        return;
    }
    // Backwards for the same reason as in UpdateOverlaps: a removal can bring the last record into
    // this slot.
    for (std::size_t i = contacts.size(); i-- > 0;) {
        if (contacts[i].contact == nullptr && (contacts[i].a == &state || contacts[i].b == &state)) {
            RemoveRecord(i);
        }
    }
}

void PhysicsWorld::Impl::EndOverlapsOf(const BodyState& body) {
    for (const ColliderState* collider : body.colliders) {
        EndOverlapsOf(*collider);
    }
}

}  // namespace Engine
