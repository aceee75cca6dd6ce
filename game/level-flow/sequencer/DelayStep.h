#pragma once

#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskHandle.h"
#include "game/level-flow/sequencer/SequenceStep.h"

namespace Quorvel::Sequences::Detail {

// Waits some seconds of scaled game time on its own object. Deactivating the object stops the
// wait, and the sequence does not go on.
class DelayStep : public SequenceStep {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    float delay = 1.0f;

protected:
    void ExcecuteStep() override;

private:
    Engine::Task Wait();

    Engine::TaskHandle wait_;
};

}  // namespace Quorvel::Sequences::Detail
