// One physics frame of 300 dynamic circles settling in a box: the engine's components stepped by
// World::RunFrame, next to the same scene stepped in a raw Box2D world. Each scene is dropped
// anew every 5 seconds of simulated time, so the frames cover falling, piling up and resting.
// Goal: the engine frame within 1.2x of the raw step (reported as the counter "ratio"). Dropping a
// scene anew is not timed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "engine/core/World.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr int kCircles = 300;
constexpr int kColumns = 20;
constexpr float kRadius = 0.25f;
constexpr int kFramesPerDrop = 300;
constexpr double kStep = 1.0 / 60.0;

struct Wall {
    float x, y, width, height;
};
constexpr Wall kWalls[] = {{0.0f, -0.5f, 12.0f, 1.0f}, {-6.5f, 8.0f, 1.0f, 18.0f}, {6.5f, 8.0f, 1.0f, 18.0f}};

// Where circle i starts: a loose grid above the floor, every other row shifted.
b2Vec2 Start(int i) {
    const int row = i / kColumns;
    const int column = i % kColumns;
    const float shift = (row % 2 == 0) ? 0.0f : 0.25f;
    return {-5.0f + static_cast<float>(column) * 0.52f + shift, 1.0f + static_cast<float>(row) * 0.6f};
}

// The scene built from engine objects and components.
class EngineScene {
public:
    EngineScene() : world_(std::make_unique<Engine::FixedStepClock>(kStep)) { Drop(); }

    void Frame() { world_.RunFrame(); }
    bool Due() { return ++frames_ % kFramesPerDrop == 0; }

    void Drop() {
        for (Engine::SceneObject* root : world_.RootObjects()) {
            world_.DestroyImmediate(*root);
        }
        for (const Wall& wall : kWalls) {
            Engine::SceneObject& object = world_.CreateObject("Wall");
            object.GetTransform().SetPosition({wall.x, wall.y, 0.0f});
            object.AddComponent<Engine::BoxCollider>().size = {wall.width, wall.height};
        }
        for (int i = 0; i < kCircles; ++i) {
            Engine::SceneObject& object = world_.CreateObject("Circle");
            const b2Vec2 at = Start(i);
            object.GetTransform().SetPosition({at.x, at.y, 0.0f});
            object.AddComponent<Engine::Body2D>();
            object.AddComponent<Engine::CircleCollider>().radius = kRadius;
        }
        world_.RunFrame();  // the first frame makes the fixtures
    }

private:
    Engine::World world_;
    long frames_ = 0;
};

// The same scene straight in Box2D, with the engine's default body and fixture values.
class RawScene {
public:
    RawScene() { Drop(); }

    void Frame() { world_->Step(static_cast<float>(kStep), 8, 3); }
    bool Due() { return ++frames_ % kFramesPerDrop == 0; }

    void Drop() {
        world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        for (const Wall& wall : kWalls) {
            b2BodyDef def;
            def.position.Set(wall.x, wall.y);
            b2PolygonShape box;
            box.SetAsBox(wall.width / 2, wall.height / 2);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.friction = 0.4f;
            world_->CreateBody(&def)->CreateFixture(&fixture);
        }
        for (int i = 0; i < kCircles; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = Start(i);
            def.angularDamping = 0.05f;
            b2Body* body = world_->CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I *= 1.0f / mass.mass;  // mass 1, as the engine's bodies have by default
            mass.mass = 1.0f;
            body->SetMassData(&mass);
        }
        world_->Step(static_cast<float>(kStep), 8, 3);
    }

private:
    std::unique_ptr<b2World> world_;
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
    EngineScene engine;
    RawScene raw;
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
    state.counters["goal_ratio"] = 1.2;
}
BENCHMARK(BM_PhysicsFrameRatio)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
