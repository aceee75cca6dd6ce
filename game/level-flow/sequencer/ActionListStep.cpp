#include "game/level-flow/sequencer/ActionListStep.h"

#include "engine/core/reflection/TypeRegistry.h"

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
