#pragma once

#include "engine/core/Handle.h"
#include "game/level-flow/sequencer/SequenceStep.h"

class GameSceneManager;

namespace Quorvel::Sequences::Detail {

// Reloads the scene on screen. It never ends: the reload replaces the scene, this sequence with it.
class ReloadSceneStep : public SequenceStep {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<GameSceneManager> sceneManager;

protected:
    void ExcecuteStep() override;
};

}  // namespace Quorvel::Sequences::Detail
