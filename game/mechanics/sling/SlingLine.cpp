/*
 * Places an existing set of sprites along the path of the throw while the pointer is held.
 * Direction, speed and pouch position come from SlingShot, and the fall is worked out here.
 */
#include "game/mechanics/sling/SlingLine.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/sling/SlingShot.h"

namespace {

constexpr float kTimePerDot = 0.03f;
// The dots start this far short of the speed's length ahead of the pouch.
constexpr float kLead = 0.5f;

}  // namespace

void SlingLine::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SlingLine, Engine::Component>("SlingLine")
        .Field("sling", &SlingLine::sling)
        .Field("spt", &SlingLine::spt)
        .Field("endPos", &SlingLine::endPos);
}

void SlingLine::OnFrame() {
    const SlingShot* shooter = sling.Get();
    if (shooter == nullptr || !Engine::Input::Of(GetWorld()).PointerHeld()) {
        return;
    }
    const float gravity = Engine::PhysicsWorld::Of(GetWorld()).Settings().Gravity().y;
    const Engine::Vector2 direction = shooter->GetShotDirection().XY();
    const float speed = shooter->GetVelocity();
    // A pull of 2 gives a speed of 5, so the first dot sits 4.5 units from the pouch along the
    // throw.
    endPos = shooter->PouchPosition().XY() + direction * (speed - kLead);
    for (std::size_t i = 0; i < spt.size(); ++i) {
        // The step itself grows, so t is 0.03 * i * (i + 1): 0, 0.06, 0.18, 0.36. It advances even
        // for a missing renderer, which leaves a gap instead of shifting the later dots.
        timeM += kTimePerDot;
        const float t = timeM * static_cast<float>(i);
        if (Engine::SpriteRenderer* renderer = spt[i].Get()) {
            renderer->GetTransform().SetPosition({endPos.x + speed * direction.x * t,
                                                  endPos.y + speed * direction.y * t + gravity * 0.5f * t * t,
                                                  0.0f});
        }
    }
    timeM = 0.0f;
}
