/*
 * Advances the injected progression manager and then ends the step, in that order, so the steps
 * that follow already find the progression moved on.
 */
#include "game/level-flow/sequencer/AdvanceProgressStep.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/ProgressionManager.h"

namespace Quorvel::Sequences::Detail {

void AdvanceProgressStep::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<AdvanceProgressStep, SequenceStep>("AdvanceProgressStep")
        .Injected("progressionManager", &AdvanceProgressStep::progressionManager);
}

void AdvanceProgressStep::ExcecuteStep() {
    if (ProgressionManager* progression = progressionManager.Get()) {
        progression->AdvanceProgress();
    } else {
        Engine::Log::Error("AdvanceProgressStep has no progression manager: the level is not recorded",
                           Object().Name());
    }
    // Reached on both branches: without a manager the level goes unrecorded, but the sequence
    // still continues.
    EndStep();
}

}  // namespace Quorvel::Sequences::Detail
