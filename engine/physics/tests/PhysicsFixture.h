/*
 * Supplies a world with its physics for each test, a component that records contact reports, and
 * helpers to build and inspect objects. During a step the engine calls the log's handlers, which
 * write each report as text with the step number and then run a reaction if the test has set one.
 * Tests step the world and read the log back with Kinds and Count.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {

// Writes every contact report it hears as "kind:OtherObject@step" and runs optional reactions.
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;  // enters, as delivered
    std::function<void(ContactLog&, Collider&)> onTriggerEnter;
    std::function<void(ContactLog&, const Collision&)> onCollisionEnter;

    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const std::string& event : events) {
            kinds.push_back(event.substr(0, event.find('@')));
        }
        return kinds;
    }
    std::size_t Count(const std::string& kind) const {
        std::size_t count = 0;
        for (const std::string& k : Kinds()) {
            // The whole text must match, other object's name included: "trigger-stay:Ball1" does
            // not count "trigger-stay:Ball10".
            count += k == kind ? 1 : 0;
        }
        return count;
    }

protected:
    void OnTriggerEnter(Collider& other) override {
        Note("trigger-enter", other);
        // The report is noted before the reaction runs, because afterwards this log may no longer
        // exist.
        if (onTriggerEnter) {
            const auto react = onTriggerEnter;  // the reaction may destroy this component
            react(*this, other);
        }
    }
    void OnTriggerStay(Collider& other) override { Note("trigger-stay", other); }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("collision-enter", *collision.collider);
        collisions.push_back(collision);
        if (onCollisionEnter) {
            // Copied as in OnTriggerEnter: destroying the component would also destroy the
            // function while it runs.
            const auto react = onCollisionEnter;
            react(*this, collision);
        }
    }
    void OnCollisionStay(const Collision& collision) override { Note("collision-stay", *collision.collider); }
    void OnCollisionExit(const Collision& collision) override { Note("collision-exit", *collision.collider); }

private:
    void Note(const std::string& kind, const Collider& other) {
        // The name is written at once as text, so the entry stays readable after the other object
        // is destroyed.
        events.push_back(kind + ":" + other.Object().Name() + "@" +
                         std::to_string(PhysicsWorld::Of(GetWorld()).StepCount()));
    }
};

// A world stepped one physics step per frame, with helpers that build bodies and colliders.
class PhysicsTest : public ::testing::Test {
protected:
    // The order of these three matters: members are initialised as declared, and each reference is
    // taken from the one before.
    TestWorld test{1.0 / 60.0};
    World& world = test.GetWorld();
    PhysicsWorld& physics = PhysicsWorld::Of(world);

    SceneObject& Ball(const std::string& name, Vector2 at, BodyType type = BodyType::Dynamic,
                      float radius = 0.5f) {
        SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(Vector3(at));
        Body2D& body = object.AddComponent<Body2D>();
        body.SetBodyType(type);
        object.AddComponent<CircleCollider>().radius = radius;
        return object;
    }

    // A collider without a body: it stands still on a static body of its own.
    SceneObject& Block(const std::string& name, Vector2 at, Vector2 size, bool trigger = false) {
        SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(Vector3(at));
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        // The fields are set after the component was added, so the collider has to pick them up
        // later.
        box.isTrigger = trigger;
        return object;
    }

    // The object's component of type T; a test that asks for a missing one is broken.
    template <class T>
    static T& Part(const SceneObject& object) {
        T* part = object.GetComponent<T>();
        if (part == nullptr) {
            throw std::logic_error("the object has no such component");
        }
        return *part;
    }
    static SceneObject& Alive(const Handle<SceneObject>& handle) {
        SceneObject* object = handle.Get();
        if (object == nullptr) {
            throw std::logic_error("the object is gone");
        }
        return *object;
    }
    static Body2D& BodyOf(const SceneObject& object) { return Part<Body2D>(object); }
    // Adds a log on the first call and returns the same one afterwards, so a test can call it
    // again to read the results.
    static ContactLog& Log(SceneObject& object) {
        ContactLog* log = object.GetComponent<ContactLog>();
        return log != nullptr ? *log : object.AddComponent<ContactLog>();
    }
    float Y(SceneObject& object) const { return object.GetTransform().Position().y; }
};

}  // namespace Engine::Testing
