#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderFwd.h"

namespace InGame::SequencePuzzle {

class SequencePuzzleManager;

// Reveals one picture per right answer of a sequence puzzle: all are hidden before the first
// frame, and the picture of each position appears when that position is answered.
class SequenceDisplay : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<SequencePuzzleManager> sequenceManager;
    // One per position of the sequence.
    std::vector<Engine::Handle<Engine::SpriteRenderer>> sequenceSprites;

protected:
    void OnStart() override;

private:
    void Reveal(std::int32_t index);
};

}  // namespace InGame::SequencePuzzle
