/*
 * Moves the object with an endless coroutine, started in OnStart, that awaits one eased tween out
 * to the offset and one back, over and over.
 */
#include "app/demo/Hover.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace Demo {

void Hover::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<Hover, Engine::Component>("Demo.Hover")
        .Field("offset", &Hover::offset)
        .Field("duration", &Hover::duration);
}

Hover::~Hover() = default;

void Hover::OnStart() {
    StartTask(Loop());
}

Engine::Task Hover::Loop() {
    Engine::Transform& transform = GetTransform();
    // Read once, before the first tween, so that each round returns to the same point and no drift
    // builds up. With the default duration a round trip takes 2.8 seconds.
    const Engine::Vector3 home = transform.LocalPosition();
    auto& tweens = Engine::TweenSystem::Of(GetWorld());
    for (;;) {
        co_await tweens.LocalPosition(transform, home + offset, duration).SetEase(Engine::Ease::InOutQuad);
        co_await tweens.LocalPosition(transform, home, duration).SetEase(Engine::Ease::InOutQuad);
    }
}

}  // namespace Demo
