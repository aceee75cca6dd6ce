#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiFwd.h"
#include "game/level-flow/sequencer/SequenceStep.h"

namespace Quorvel::Sequences::Detail {

// Fades a UI group (and so everything under it) to an opacity over some seconds with the default
// easing; ends when the fade completes.
class CanvasGroupStep : public SequenceStep {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::UiGroup> canvasGroup;
    float targetAlpha = 0.0f;
    float duration = 0.0f;

protected:
    void ExcecuteStep() override;

private:
    Engine::TweenHandle fade_;
};

}  // namespace Quorvel::Sequences::Detail
