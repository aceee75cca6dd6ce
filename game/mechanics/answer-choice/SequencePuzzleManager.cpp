/*
 * Judges submitted answers against a position in a list. OnStart merges the lists into
 * distinctAnswers and subscribes to two events of each answer: a submission goes to
 * OnAswerSubmitted, a progress report to UpdateProgress. A right answer advances
 * currentAnswerIndex, which decides the expected answer, the progress and the win. A wrong one
 * leaves the index where it is.
 */
#include "game/mechanics/answer-choice/SequencePuzzleManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/answers/PuzzleAnswer.h"

namespace InGame::SequencePuzzle {
namespace {

bool Contains(const std::vector<Engine::Handle<PuzzleAnswer>>& list, const PuzzleAnswer& answer) {
    return std::any_of(list.begin(), list.end(),
                       [&answer](const Engine::Handle<PuzzleAnswer>& entry) { return entry == &answer; });
}

}  // namespace

void SequencePuzzleManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SequencePuzzleManager, MiniGameManager>("SequencePuzzleManager")
        .Field("sequencedAnswers", &SequencePuzzleManager::sequencedAnswers)
        .Field("wrongAnswers", &SequencePuzzleManager::wrongAnswers)
        .Field("mustAnswerInOrder", &SequencePuzzleManager::mustAnswerInOrder)
        .Field("canLose", &SequencePuzzleManager::canLose)
        .Field("distinctAnswers", &SequencePuzzleManager::distinctAnswers)
        .Field("currentAnswerIndex", &SequencePuzzleManager::currentAnswerIndex)
        .Method("UpdateProgress", &SequencePuzzleManager::UpdateProgress)
        .Method("UnsubscribeFromAnswers", &SequencePuzzleManager::UnsubscribeFromAnswers);
}

void SequencePuzzleManager::OnStart() {
    // Copied before the clear below, so that answers already put in distinctAnswers, which is a
    // registered field, are kept and come first.
    std::vector<Engine::Handle<PuzzleAnswer>> all = distinctAnswers;
    all.insert(all.end(), sequencedAnswers.begin(), sequencedAnswers.end());
    all.insert(all.end(), wrongAnswers.begin(), wrongAnswers.end());
    distinctAnswers.clear();
    for (const Engine::Handle<PuzzleAnswer>& answer : all) {
        if (answer == nullptr) {
            Engine::Log::Error("SequencePuzzleManager: an answer of its lists is missing", Object().Name());
        } else if (!Contains(distinctAnswers, *answer)) {
            distinctAnswers.push_back(answer);  // first occurrence kept, order kept
        }
    }
    // Counts positions, not distinct answers: a sequence of a, a, b has a target of 3 though only
    // two answers are listened to.
    TargetProgress = static_cast<std::int32_t>(sequencedAnswers.size());
    for (const Engine::Handle<PuzzleAnswer>& answer : distinctAnswers) {
        // Subscribing over the merged list gives an answer that is listed twice one handler, so
        // one submission is judged once.
        answer->OnAnswerSubmitted.Subscribe<SequencePuzzleManager>(this,
                                                                   &SequencePuzzleManager::OnAswerSubmitted);
        answer->OnProgressed.Subscribe<SequencePuzzleManager>(this, &SequencePuzzleManager::UpdateProgress);
    }
}

PuzzleAnswer* SequencePuzzleManager::ExpectedAnswer() const {
    // After the last right answer the index equals the size of the list, so there is no expected
    // answer and callers must accept null.
    if (currentAnswerIndex < 0 || static_cast<std::size_t>(currentAnswerIndex) >= sequencedAnswers.size()) {
        return nullptr;
    }
    return sequencedAnswers[static_cast<std::size_t>(currentAnswerIndex)].Get();
}

bool SequencePuzzleManager::IsWrong(PuzzleAnswer& answer) const {
    if (Contains(wrongAnswers, answer)) {
        return true;  // tested first: an answer in both lists is always wrong
    }
    if (mustAnswerInOrder && ExpectedAnswer() != &answer) {
        return true;
    }
    // Without a required order, completion is the only test left. Nothing marks an answer as used,
    // so submitting it again advances the sequence again.
    return !answer.Completed;
}

void SequencePuzzleManager::OnAswerSubmitted(PuzzleAnswer& answer) {
    if (IsWrong(answer)) {
        answer.AnimateWrong();
        DoOnWrong();
        Lose();
        return;
    }
    // Raised before the increment, so listeners get the position just answered: 0 for the first.
    OnRightAnswerSubmitted.Raise(currentAnswerIndex);
    ++currentAnswerIndex;
    // Has to follow the increment, so that the share added is that of the next answer rather than
    // of the one just finished.
    UpdateProgress();
    answer.AnimateRight();
    PlayCorrectFX();
    if (static_cast<std::size_t>(currentAnswerIndex) == sequencedAnswers.size()) {
        Win();
    }
}

void SequencePuzzleManager::UpdateProgress() {
    const PuzzleAnswer* next = ExpectedAnswer();
    // With the index at 1 and the next answer half done this gives 1.5. Past the end the share is
    // 0, so the progress equals the number of positions.
    SetProgress(static_cast<float>(currentAnswerIndex) +
                (next != nullptr ? next->NormalizedProgress() : 0.0f));
}

void SequencePuzzleManager::UnsubscribeFromAnswers() {
    for (const Engine::Handle<PuzzleAnswer>& handle : distinctAnswers) {
        if (PuzzleAnswer* answer = handle.Get()) {
            // OnProgressed is left subscribed on purpose here: progress reports go on reaching
            // UpdateProgress after the level is decided.
            answer->OnAnswerSubmitted.Unsubscribe<SequencePuzzleManager>(
                this, &SequencePuzzleManager::OnAswerSubmitted);
        }
    }
}

void SequencePuzzleManager::Win() {
    MiniGameManager::Win();
    UnsubscribeFromAnswers();
}

void SequencePuzzleManager::Lose() {
    if (!canLose) {
        return;
    }
    MiniGameManager::Lose();
    UnsubscribeFromAnswers();
}

}  // namespace InGame::SequencePuzzle
