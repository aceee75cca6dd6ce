/*
 * Runs an endless coroutine, started in OnStart, that empties the image, awaits a linear tween to
 * full and then pauses before the next round.
 */
#include "app/demo/FillLoop.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

namespace Demo {

void FillLoop::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<FillLoop, Engine::Component>("Demo.FillLoop")
        .Field("duration", &FillLoop::duration)
        .Field("rest", &FillLoop::rest);
}

FillLoop::~FillLoop() = default;

void FillLoop::OnStart() {
    StartTask(Loop());
}

Engine::Task FillLoop::Loop() {
    auto* image = GetComponent<Engine::Image>();
    // Without an image the task simply ends, and the component does nothing.
    if (image == nullptr) {
        co_return;
    }
    for (;;) {
        // The drop to empty is a jump, not a tween. With the defaults a round takes 3 + 0.5 = 3.5
        // seconds.
        image->SetFillAmount(0.0f);
        co_await Engine::TweenSystem::Of(GetWorld())
            .FillAmount(*image, 1.0f, duration)
            .SetEase(Engine::Ease::Linear);
        co_await Engine::Delay(rest);
    }
}

}  // namespace Demo
