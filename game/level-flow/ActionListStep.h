#pragma once

#include "engine/core/ActionList.h"
#include "game/level-flow/SequenceStep.h"

namespace Quorvel::Sequences::Detail {

// Runs an editor action list; ends at once.
class ActionListStep : public SequenceStep {
public:
    Engine::ActionList<> actions;

protected:
    void ExcecuteStep() override;
};

}  // namespace Quorvel::Sequences::Detail
