/*
 * Registers the action list step by name and, when the sequence runs it, invokes its actions and
 * ends the step in the same call.
 */
#include "game/level-flow/ActionListStep.h"

#include "engine/core/TypeRegistry.h"

namespace Quorvel::Sequences::Detail {
namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<ActionListStep, SequenceStep>("ActionListStep")
                             .Field("actions", &ActionListStep::actions);

}  // namespace

void ActionListStep::ExcecuteStep() {
    actions.Invoke();
    EndStep();
}

}  // namespace Quorvel::Sequences::Detail
