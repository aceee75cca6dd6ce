// One frame of a contagion scene: 300 bullets resting in a box, each with a CannonBulletObject,
// an Infection and a ColorController (half of them infected), whose resting contacts announce a
// touch on every physics step, so that the layer switches, the messages and the colour passes run
// all the time. The same bodies stepped straight in Box2D in the same loop give the physics' share.
// Goal: under 5 ms a frame; the pending delayed calls and the memory the program holds (through
// operator new; Box2D's own blocks are not counted) level off after the first simulated second
// (reported after one and two simulated seconds and at the end).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "bench/support/RawBox2D.h"

#include "engine/core/World.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/cannon/CannonBulletObject.h"
#include "game/mechanics/cannon/ChangeColorCollision.h"
#include "game/mechanics/cannon/ColorController.h"
#include "game/mechanics/cannon/Infection.h"

namespace {

constexpr int kBullets = 300;
constexpr int kColumns = 20;
constexpr float kRadius = 0.2f;
constexpr int kHealthy = 6;
constexpr int kSick = 7;
constexpr double kStep = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;

struct Wall {
    float x, y, width, height;
};
constexpr Wall kWalls[] = {{0.0f, -0.5f, 10.0f, 1.0f}, {-5.5f, 6.0f, 1.0f, 14.0f}, {5.5f, 6.0f, 1.0f, 14.0f}};

// Bullet i starts in a packed grid on the floor, every other row shifted: a resting pile.
b2Vec2 Start(int i) {
    const int row = i / kColumns;
    const int column = i % kColumns;
    const float shift = (row % 2 == 0) ? 0.0f : kRadius;
    return {-4.6f + static_cast<float>(column) * 2.0f * kRadius + shift,
            kRadius + static_cast<float>(row) * 1.7321f * kRadius};
}

class ContagionScene {
public:
    ContagionScene() : world_(std::make_unique<Engine::FixedStepClock>(kStep)) {
        for (const Wall& wall : kWalls) {
            Engine::SceneObject& object = world_.CreateObject("Wall");
            object.GetTransform().SetPosition({wall.x, wall.y, 0.0f});
            object.AddComponent<Engine::BoxCollider>().size = {wall.width, wall.height};
        }
        for (int i = 0; i < kBullets; ++i) {
            Bullet(i);
        }
    }
    void Frame() { world_.RunFrame(); }
    std::size_t PendingCalls() const { return world_.PendingCallCount(); }

private:
    void Bullet(int i) {
        Engine::SceneObject& object = world_.CreateObject("Bullet");
        object.SetActive(false);
        const b2Vec2 at = Start(i);
        object.GetTransform().SetPosition({at.x, at.y, 0.0f});
        const bool sick = i % 2 == 0;
        object.SetLayer(sick ? kSick : kHealthy);
        object.AddComponent<Engine::Body2D>();
        object.AddComponent<Engine::CircleCollider>().radius = kRadius;
        object.AddComponent<Engine::SpriteRenderer>();
        auto& bullet = object.AddComponent<CannonBulletObject>();
        bullet.detectionLayer = Engine::LayerMask::FromLayers({kHealthy, kSick});
        bullet.layerOnCollisionIndex = kSick;
        bullet.timeDelay = 0.2f;
        auto& infection = object.AddComponent<Infection>();
        infection.infected = sick;
        infection.colorInfection = {0.3f, 0.8f, 0.3f, 1.0f};
        auto& paint = object.AddComponent<ChangeColorCollision>();
        object.AddComponent<ColorController>().colorCollision.emplace_back(&paint);
        object.SetActive(true);
    }

    Engine::World world_;
};

// The same bodies straight in Box2D, with the engine's default body and fixture values.
class RawScene {
public:
    RawScene() : world_(b2Vec2(0.0f, -9.81f)) {
        for (const Wall& wall : kWalls) {
            b2BodyDef def;
            def.position.Set(wall.x, wall.y);
            b2PolygonShape box;
            box.SetAsBox(wall.width / 2, wall.height / 2);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.friction = 0.4f;
            world_.CreateBody(&def)->CreateFixture(&fixture);
        }
        for (int i = 0; i < kBullets; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = Start(i);
            def.angularDamping = 0.05f;
            Bench::AddEngineBall(*world_.CreateBody(&def), kRadius);
        }
    }
    void Frame() { world_.Step(static_cast<float>(kStep), 8, 3); }

private:
    b2World world_;
};

void BM_ContagionFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ContagionScene engine;
    RawScene raw;
    // Snapshots after the first simulated second and after the next one, then the timed frames.
    const auto settle = [&] {
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            engine.Frame();
            raw.Frame();
        }
    };
    settle();
    state.counters["pending_calls_1s"] = static_cast<double>(engine.PendingCalls());
    state.counters["live_kb_1s"] = static_cast<double>(Bench::LiveBytes()) / 1024.0;
    settle();
    state.counters["pending_calls_2s"] = static_cast<double>(engine.PendingCalls());
    state.counters["live_kb_2s"] = static_cast<double>(Bench::LiveBytes()) / 1024.0;
    std::chrono::duration<double> engineTime{};
    std::chrono::duration<double> rawTime{};
    for (auto _ : state) {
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
    state.counters["engine_ms"] = engineTime.count() * 1e3 / frames;
    state.counters["raw_box2d_ms"] = rawTime.count() * 1e3 / frames;
    state.counters["pending_calls_end"] = static_cast<double>(engine.PendingCalls());
    state.counters["live_kb_end"] = static_cast<double>(Bench::LiveBytes()) / 1024.0;
    state.counters["simulated_s"] = 2.0 + frames * kStep;
    state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_ContagionFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
