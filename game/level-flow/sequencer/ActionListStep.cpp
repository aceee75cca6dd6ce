/*
 * Invokes the action list and then ends the step, so the next step starts only after the Invoke
 * call has returned.
 */
#include "game/level-flow/sequencer/ActionListStep.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Quorvel::Sequences::Detail {

void ActionListStep::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ActionListStep, SequenceStep>("ActionListStep")
        .Field("actions", &ActionListStep::actions);
}

void ActionListStep::ExcecuteStep() {
    actions.Invoke();
    EndStep();
}

}  // namespace Quorvel::Sequences::Detail
