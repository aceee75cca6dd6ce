#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "game/level-flow/MiniGameManager.h"

class PuzzleAnswer;
class TappedPuzzleAnswer;

namespace InGame::WYR {

// A would-you-rather question: every option is acceptable and the first one chosen wins the
// level; later choices are ignored.
class WouldYouRatherManager : public MiniGameManager {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<Engine::Handle<TappedPuzzleAnswer>> options;

    // Handler of every option's submission.
    void OnAnswerSubmitted(PuzzleAnswer& selection);

protected:
    void OnStart() override;

private:
    void StopListening();
};

}  // namespace InGame::WYR
