#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/events/Event.h"
#include "game/level-flow/MiniGameManager.h"

class PuzzleAnswer;

namespace InGame::SequencePuzzle {

// A list of answers to complete, by default in their order, with wrong answers mixed in. Each
// right answer moves the sequence on (and is announced with its position); a gradual answer
// moves the progress before it is submitted. A wrong one loses the level only when the level
// can be lost.
class SequencePuzzleManager : public MiniGameManager {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Raised for every right answer with its position in the sequence (0-based).
    Engine::Event<std::int32_t> OnRightAnswerSubmitted;
    std::vector<Engine::Handle<PuzzleAnswer>> sequencedAnswers;
    // Always wrong, even when also listed in the sequence.
    std::vector<Engine::Handle<PuzzleAnswer>> wrongAnswers;
    bool mustAnswerInOrder = true;
    bool canLose = false;
    // Every answer listened to, each once; built when play starts.
    std::vector<Engine::Handle<PuzzleAnswer>> distinctAnswers;
    // Right answers so far: the position of the next expected answer.
    std::int32_t currentAnswerIndex = 0;

    // Handler of every answer's submission.
    void OnAswerSubmitted(PuzzleAnswer& answer);
    // Progress = answers done + the share done of the next expected one.
    void UpdateProgress();
    // Stops judging submissions; progress is still followed.
    void UnsubscribeFromAnswers();

    void Win() override;
    // Does nothing when the level cannot be lost.
    void Lose() override;

protected:
    void OnStart() override;

private:
    bool IsWrong(PuzzleAnswer& answer) const;
    PuzzleAnswer* ExpectedAnswer() const;
};

}  // namespace InGame::SequencePuzzle
