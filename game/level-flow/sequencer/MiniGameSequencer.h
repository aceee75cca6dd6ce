#pragma once

#include "engine/core/Handle.h"
#include "game/level-flow/sequencer/GameSequenceType.h"
#include "game/level-flow/sequencer/Sequencer.h"

class MiniGameManager;

namespace Quorvel::Sequences::Detail {

// A level's win or lose sequence: it starts when the level manager announces that end of the
// level. The manager announces each at most once, so a level runs one of its sequences, once.
// playSequenceOnStart is ignored.
class MiniGameSequencer : public Sequencer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<MiniGameManager> gameManager;
    GameSequenceType sequenceType = GameSequenceType::win;

protected:
    void OnStart() override;
};

}  // namespace Quorvel::Sequences::Detail
