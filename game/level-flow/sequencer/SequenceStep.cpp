#include "game/level-flow/sequencer/SequenceStep.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Quorvel::Sequences::Detail {
namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<SequenceStep, Engine::Component>("SequenceStep")
                             .Method("StartStep", &SequenceStep::StartStep)
                             .Method("EndStep", &SequenceStep::EndStep);

}  // namespace

void SequenceStep::StartStep() {
    ExcecuteStep();
}

void SequenceStep::EndStep() {
    StepEnded.Raise(*this);
}

}  // namespace Quorvel::Sequences::Detail
