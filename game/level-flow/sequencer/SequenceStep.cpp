/*
 * Separates starting a step from ending it: StartStep hands over to the subclass, and EndStep
 * raises StepEnded with the step itself, so a listener can tell which one ended.
 */
#include "game/level-flow/sequencer/SequenceStep.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Quorvel::Sequences::Detail {

void SequenceStep::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SequenceStep, Engine::Component>("SequenceStep")
        .Method("StartStep", &SequenceStep::StartStep)
        .Method("EndStep", &SequenceStep::EndStep);
}

void SequenceStep::StartStep() {
    ExcecuteStep();
}

void SequenceStep::EndStep() {
    StepEnded.Raise(*this);
}

}  // namespace Quorvel::Sequences::Detail
