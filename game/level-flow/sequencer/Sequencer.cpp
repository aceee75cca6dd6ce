/*
 * Walks the step list by subscribing to one step at a time: RunFrom starts a step, its StepEnded
 * event calls OnFinishStep, and that calls RunFrom for the next index. running_ holds the step
 * being listened to.
 */
#include "game/level-flow/sequencer/Sequencer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/sequencer/SequenceStep.h"

namespace Quorvel::Sequences::Detail {

void Sequencer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<Sequencer, Engine::Component>("Sequencer")
        .Field("playSequenceOnStart", &Sequencer::playSequenceOnStart)
        .Field("steps", &Sequencer::steps)
        .Field("stepIndex", &Sequencer::stepIndex)
        .Method("StartSequence", &Sequencer::StartSequence);
}

void Sequencer::OnStart() {
    if (playSequenceOnStart) {
        StartSequence();
    }
}

void Sequencer::StartSequence() {
    StopListening();  // a restart: the step of the previous run no longer moves this sequence
    if (steps.empty()) {
        EndSequence();
        return;
    }
    RunFrom(0);
}

void Sequencer::OnFinishStep(SequenceStep& finishedStep) {
    if (&finishedStep != running_.Get()) {
        return;  // the late end of a step this sequence has left
    }
    // Must come before RunFrom, which sets running_ anew; afterwards it would drop the next step's
    // subscription.
    StopListening();
    RunFrom(stepIndex + 1);
}

// With steps A, missing, C, the end of A leads to RunFrom(1), which logs index 1 and starts C at
// index 2. The end of C leads to RunFrom(3), which ends the sequence.
void Sequencer::RunFrom(std::int32_t index) {
    for (stepIndex = index; static_cast<std::size_t>(stepIndex) < steps.size(); ++stepIndex) {
        SequenceStep* step = steps[static_cast<std::size_t>(stepIndex)].Get();
        if (step == nullptr) {
            Engine::Log::Error("Sequencer: step " + std::to_string(stepIndex) + " is missing and is skipped",
                               Object().Name());
            continue;
        }
        // Set before StartStep, because a step that ends at once calls OnFinishStep from inside
        // that call.
        running_ = step;
        step->StepEnded.Subscribe(this, &Sequencer::OnFinishStep);
        step->StartStep();  // may run the rest of the sequence before it returns
        return;
    }
    EndSequence();
}

void Sequencer::StopListening() {
    if (SequenceStep* step = running_.Get()) {
        step->StepEnded.Unsubscribe(this, &Sequencer::OnFinishStep);
    }
    running_.Reset();
}

}  // namespace Quorvel::Sequences::Detail
