// One physics frame of dynamic circles settling in a box: the engine's components stepped by
// World::RunFrame, next to the same scene stepped in a raw Box2D world. Each scene is dropped
// anew every 5 seconds of simulated time, so the frames cover falling, piling up and resting.
// Dropping a scene anew is not timed.
// - BM_PhysicsFrameEngine, BM_PhysicsFrameRawBox2D: 300 circles, each on its own.
// - BM_PhysicsFrameRatio: both side by side in one loop, at 100, 300 and 1,000 circles, without
//   contact listeners and with a component on every circle that hears its collisions (enter, stay,
//   exit) and reads the other side. With listeners the raw world hears the same contacts as a
//   game on Box2D alone would: a contact listener for begin and end, and after the step a walk
//   over the touching contacts for the stays (none between two sleeping bodies), each heard by
//   both circles. Goal: the engine frame within 1.08x of the raw step (the counter "ratio").
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/RawBox2D.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kCircles = 300;  // for the benchmarks of each scene on its own
constexpr int kColumns = 20;
constexpr float kRadius = 0.25f;
constexpr int kFramesPerDrop = 300;
constexpr double kStep = 1.0 / 60.0;

struct Wall {
    float x, y, width, height;
};

// The floor and two side walls, high enough to hold every row of circles.
std::array<Wall, 3> Walls(int circles) {
    const float height = std::max(18.0f, 0.6f * static_cast<float>(circles / kColumns) + 6.0f);
    return {{{0.0f, -0.5f, 12.0f, 1.0f},
             {-6.5f, height / 2 - 1.0f, 1.0f, height},
             {6.5f, height / 2 - 1.0f, 1.0f, height}}};
}

// Where circle i starts: a loose grid above the floor, every other row shifted.
b2Vec2 Start(int i) {
    const int row = i / kColumns;
    const int column = i % kColumns;
    const float shift = (row % 2 == 0) ? 0.0f : 0.25f;
    return {-5.0f + static_cast<float>(column) * 0.52f + shift, 1.0f + static_cast<float>(row) * 0.6f};
}

// Hears the collisions of its circle as a game's component would: counts them and looks at the
// other side.
class ContactCounter final : public Engine::Component {
public:
    long heard = 0;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override { Hear(collision); }
    void OnCollisionStay(const Engine::Collision& collision) override { Hear(collision); }
    void OnCollisionExit(const Engine::Collision& collision) override { Hear(collision); }

private:
    void Hear(const Engine::Collision& collision) {
        heard += collision.body != nullptr ? 1 : 2;
        benchmark::DoNotOptimize(heard);
    }
};

// The scene built from engine objects and components.
class EngineScene {
public:
    explicit EngineScene(int circles = kCircles, bool listeners = false)
        : world_(std::make_unique<Engine::FixedStepClock>(kStep)), circles_(circles), listeners_(listeners) {
        Drop();
    }

    void Frame() { world_.RunFrame(); }
    bool Due() { return ++frames_ % kFramesPerDrop == 0; }

    void Drop() {
        for (Engine::SceneObject* root : world_.RootObjects()) {
            world_.DestroyImmediate(*root);
        }
        for (const Wall& wall : Walls(circles_)) {
            Engine::SceneObject& object = world_.CreateObject("Wall");
            object.GetTransform().SetPosition({wall.x, wall.y, 0.0f});
            object.AddComponent<Engine::BoxCollider>().size = {wall.width, wall.height};
        }
        for (int i = 0; i < circles_; ++i) {
            Engine::SceneObject& object = world_.CreateObject("Circle");
            const b2Vec2 at = Start(i);
            object.GetTransform().SetPosition({at.x, at.y, 0.0f});
            object.AddComponent<Engine::Body2D>();
            object.AddComponent<Engine::CircleCollider>().radius = kRadius;
            if (listeners_) {
                object.AddComponent<ContactCounter>();
            }
        }
        world_.RunFrame();  // the first frame makes the fixtures
    }

private:
    Engine::World world_;
    int circles_;
    bool listeners_;
    long frames_ = 0;
};

// What a game on Box2D alone does to hear each circle's contacts: every circle's body points at
// its counter; both sides of a contact hear its begin, its end and, after each step, that it lasts.
class RawListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override { Hear(*contact); }
    void EndContact(b2Contact* contact) override { Hear(*contact); }

    void HearStays(b2World& world) {
        for (b2Contact* contact = world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
            if (contact->IsTouching() && !(Resting(*contact->GetFixtureA()->GetBody()) &&
                                           Resting(*contact->GetFixtureB()->GetBody()))) {
                Hear(*contact);
            }
        }
    }

private:
    static bool Resting(const b2Body& body) { return body.GetType() != b2_staticBody && !body.IsAwake(); }
    static void Hear(b2Body& self, const b2Body& other) {
        if (auto* heard = reinterpret_cast<long*>(self.GetUserData().pointer)) {
            *heard += other.GetType() == b2_dynamicBody ? 1 : 2;
            benchmark::DoNotOptimize(*heard);
        }
    }
    static void Hear(b2Contact& contact) {
        b2Body& a = *contact.GetFixtureA()->GetBody();
        b2Body& b = *contact.GetFixtureB()->GetBody();
        Hear(a, b);
        Hear(b, a);
    }
};

// The same scene straight in Box2D, with the engine's default body and fixture values. It lives as
// the engine's does, so that both step the same world: one b2World for the whole run whose bodies
// are removed and made anew at each drop, in the engine's order (the walls' bodies first, then
// the circles'; on drop, each circle's body when its component is made, then at the first step
// the walls' bodies of their own and every collider's fixture in the order the colliders were
// made). After each step it reads back the pose of every awake body, as a game showing them must
// (the engine writes them into the transforms).
class RawScene {
public:
    explicit RawScene(int circles = kCircles, bool listeners = false)
        : circles_(circles), listeners_(listeners), heard_(static_cast<std::size_t>(circles)) {
        if (listeners_) {
            world_.SetContactListener(&listener_);
        }
        Drop();
    }

    void Frame() {
        world_.Step(static_cast<float>(kStep), 8, 3);
        if (listeners_) {
            listener_.HearStays(world_);
        }
        ReadPoses();
    }
    bool Due() { return ++frames_ % kFramesPerDrop == 0; }

    void Drop() {
        for (b2Body* body : walls_) {
            world_.DestroyBody(body);
        }
        for (b2Body* body : bodies_) {
            body->DestroyFixture(body->GetFixtureList());
            world_.DestroyBody(body);
        }
        walls_.clear();
        bodies_.clear();
        for (int i = 0; i < circles_; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = Start(i);
            def.angularDamping = 0.05f;
            if (listeners_) {
                def.userData.pointer = reinterpret_cast<std::uintptr_t>(&heard_[static_cast<std::size_t>(i)]);
            }
            bodies_.push_back(world_.CreateBody(&def));
        }
        for (const Wall& wall : Walls(circles_)) {
            b2BodyDef def;
            def.position.Set(wall.x, wall.y);
            const float hx = wall.width / 2;
            const float hy = wall.height / 2;
            const b2Vec2 corners[] = {
                {-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};  // as the engine lists them
            b2PolygonShape box;
            box.Set(corners, 4);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.friction = 0.4f;
            walls_.push_back(world_.CreateBody(&def));
            walls_.back()->CreateFixture(&fixture);
        }
        for (b2Body* body : bodies_) {
            Bench::AddEngineBall(*body, kRadius);
        }
        poses_.assign(bodies_.size(), Pose{});
        Frame();  // as the engine's first frame
    }

private:
    struct Pose {
        b2Vec2 position{0.0f, 0.0f};
        float angle = 0.0f;
    };

    void ReadPoses() {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const b2Body& body = *bodies_[i];
            if (body.IsAwake()) {
                poses_[i] = {body.GetPosition(), body.GetAngle()};
            }
        }
        benchmark::DoNotOptimize(poses_.data());
        benchmark::ClobberMemory();
    }

    b2World world_{b2Vec2(0.0f, -9.81f)};
    int circles_;
    bool listeners_;
    RawListener listener_;
    std::vector<long> heard_;
    std::vector<b2Body*> walls_;
    std::vector<b2Body*> bodies_;
    std::vector<Pose> poses_;
    long frames_ = 0;
};

template <class Scene>
void StepFrames(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        if (scene.Due()) {
            state.PauseTiming();
            scene.Drop();
            state.ResumeTiming();
        }
        scene.Frame();
    }
}

void BM_PhysicsFrameEngine(benchmark::State& state) {
    StepFrames<EngineScene>(state);
}
BENCHMARK(BM_PhysicsFrameEngine)->Unit(benchmark::kMicrosecond);

void BM_PhysicsFrameRawBox2D(benchmark::State& state) {
    StepFrames<RawScene>(state);
}
BENCHMARK(BM_PhysicsFrameRawBox2D)->Unit(benchmark::kMicrosecond);

// Both scenes frame by frame in the same loop; the time reported is the engine's.
void BM_PhysicsFrameRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto circles = static_cast<int>(state.range(0));
    const bool listeners = state.range(1) != 0;
    EngineScene engine(circles, listeners);
    RawScene raw(circles, listeners);
    std::chrono::duration<double> engineTime{};
    std::chrono::duration<double> rawTime{};
    for (auto _ : state) {
        if (engine.Due()) {
            engine.Drop();
        }
        if (raw.Due()) {
            raw.Drop();
        }
        const auto start = Clock::now();
        engine.Frame();
        const auto middle = Clock::now();
        raw.Frame();
        const auto end = Clock::now();
        engineTime += middle - start;
        rawTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineTime.count() * 1e6 / frames;
    state.counters["raw_us"] = rawTime.count() * 1e6 / frames;
    state.counters["ratio"] = rawTime.count() > 0.0 ? engineTime.count() / rawTime.count() : 0.0;
    state.counters["goal_ratio"] = 1.08;
}
BENCHMARK(BM_PhysicsFrameRatio)
    ->ArgsProduct({{100, 300, 1000}, {0, 1}})
    ->ArgNames({"bodies", "listeners"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

}  // namespace
