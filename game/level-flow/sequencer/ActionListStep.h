#pragma once

#include "engine/core/events/ActionList.h"
#include "game/level-flow/sequencer/SequenceStep.h"

namespace Quorvel::Sequences::Detail {

// Runs an editor action list; ends at once.
class ActionListStep : public SequenceStep {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::ActionList<> actions;

protected:
    void ExcecuteStep() override;
};

}  // namespace Quorvel::Sequences::Detail
