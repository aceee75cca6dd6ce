/*
 * Starts a task that waits and then ends the step, and keeps its handle in wait_ so that a second
 * start can stop the first wait.
 */
#include "game/level-flow/sequencer/DelayStep.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"

namespace Quorvel::Sequences::Detail {

void DelayStep::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<DelayStep, SequenceStep>("DelayStep").Field("delay", &DelayStep::delay);
}

void DelayStep::ExcecuteStep() {
    wait_.Stop();  // started again: only the new wait may end the step
    // Returning without EndStep leaves a listening sequencer at this step.
    if (!Object().ActiveInHierarchy()) {
        Engine::Log::Error("DelayStep cannot wait on an inactive object: the sequence stops here",
                           Object().Name());
        return;
    }
    wait_ = StartTask(Wait());
}

Engine::Task DelayStep::Wait() {
    // A wait that is stopped here never reaches EndStep.
    co_await Engine::Delay(delay);
    EndStep();
}

}  // namespace Quorvel::Sequences::Detail
