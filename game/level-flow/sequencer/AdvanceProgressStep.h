#pragma once

#include "engine/core/Handle.h"
#include "game/level-flow/sequencer/SequenceStep.h"

class ProgressionManager;

namespace Quorvel::Sequences::Detail {

// Records the current level as completed and moves the play position on; ends at once.
class AdvanceProgressStep : public SequenceStep {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<ProgressionManager> progressionManager;

protected:
    void ExcecuteStep() override;
};

}  // namespace Quorvel::Sequences::Detail
