/*
 * Places a row of dots along the coming throw's parabola on each frame the pouch is held, and
 * disables their renderers otherwise. Position, direction and speed are read afresh from the
 * sling, so timeM is the only running value: it builds up across the dot loop.
 */
#include "game/mechanics/sling/TrajectoryBasketball.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/sling/SlingShot.h"

namespace {

constexpr float kTimePerDot = 0.05f;

}  // namespace

void TrajectoryBasketball::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TrajectoryBasketball, Engine::Component>("TrajectoryBasketball")
        .Field("sling", &TrajectoryBasketball::sling)
        .Field("dots", &TrajectoryBasketball::dots)
        .Field("separation", &TrajectoryBasketball::separation);
}

void TrajectoryBasketball::OnFrame() {
    const SlingShot* shooter = sling.Get();
    const bool held = shooter != nullptr && shooter->IsHeld();
    if (!held) {
        for (const Engine::Handle<Engine::SpriteRenderer>& dot : dots) {
            if (Engine::SpriteRenderer* renderer = dot.Get()) {
                renderer->SetEnabled(false);
            }
        }
        return;
    }
    const float gravity = Engine::PhysicsWorld::Of(GetWorld()).Settings().Gravity().y;
    const Engine::Vector3 pouch = shooter->PouchPosition();
    const Engine::Vector3 direction = shooter->GetShotDirection();
    const float speed = shooter->StartPower * shooter->Power;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // Advances even for an empty handle, so the other dots keep their places. Multiplying by i
        // widens the gaps: at separation 0.06, dots 0 to 3 get t = 0, 0.006, 0.018 and 0.036.
        timeM += kTimePerDot;
        const float t = timeM * static_cast<float>(i) * separation;
        if (Engine::SpriteRenderer* renderer = dots[i].Get()) {
            renderer->SetEnabled(true);
            renderer->GetTransform().SetPosition({pouch.x + speed * direction.x * t,
                                                  pouch.y + speed * direction.y * t + gravity * 0.5f * t * t,
                                                  0.0f});
        }
    }
    // Without this reset the next frame would continue from this total and push the dots further
    // along the arc.
    timeM = 0.0f;
}
