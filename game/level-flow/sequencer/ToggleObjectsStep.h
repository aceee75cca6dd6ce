#pragma once

#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "game/level-flow/sequencer/SequenceStep.h"

namespace Quorvel::Sequences::Detail {

// Switches objects on and off; ends at once. An object to toggle is switched on when it is not
// active in the hierarchy (an inactive parent counts), otherwise off.
class ToggleObjectsStep : public SequenceStep {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<Engine::Handle<Engine::SceneObject>> objectsToEnable;
    std::vector<Engine::Handle<Engine::SceneObject>> objectsToDisable;
    std::vector<Engine::Handle<Engine::SceneObject>> objectsToToggle;

protected:
    void ExcecuteStep() override;
};

}  // namespace Quorvel::Sequences::Detail
