#include "game/level-flow/sequencer/CanvasGroupStep.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiGroup.h"

namespace Quorvel::Sequences::Detail {

void CanvasGroupStep::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CanvasGroupStep, SequenceStep>("CanvasGroupStep")
        .Field("canvasGroup", &CanvasGroupStep::canvasGroup)
        .Field("targetAlpha", &CanvasGroupStep::targetAlpha)
        .Field("duration", &CanvasGroupStep::duration);
}

void CanvasGroupStep::ExcecuteStep() {
    fade_.Stop();  // started again: only the new fade may end the step
    Engine::UiGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        Engine::Log::Error("CanvasGroupStep has no UI group to fade: the step is skipped", Object().Name());
        EndStep();
        return;
    }
    // The tween belongs to the group: the step may be gone when it completes.
    fade_ = Engine::TweenSystem::Of(GetWorld())
                .GroupOpacity(*group, targetAlpha, duration)
                .OnComplete([self = Engine::Handle<CanvasGroupStep>(this)] {
                    if (CanvasGroupStep* step = self.Get()) {
                        step->EndStep();
                    }
                });
}

}  // namespace Quorvel::Sequences::Detail
