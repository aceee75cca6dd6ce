/*
 * Holds the submission and reaction steps shared by the answer types. A submission records its
 * result and raises events, while the reactions run only when something calls them separately.
 */
#include "game/level-flow/answers/PuzzleAnswer.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/reflection/TypeRegistry.h"

void PuzzleAnswer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<PuzzleAnswer, Engine::Component>("PuzzleAnswer")
        .Field("answerAnimator", &PuzzleAnswer::answerAnimator)
        .Field("onCorrectActions", &PuzzleAnswer::onCorrectActions)
        .Field("onIncorrectActions", &PuzzleAnswer::onIncorrectActions)
        .Field("Completed", &PuzzleAnswer::Completed)
        .Method("SubmitAnswer", &PuzzleAnswer::SubmitAnswer)
        .Method("AnimateRight", &PuzzleAnswer::AnimateRight)
        .Method("AnimateWrong", &PuzzleAnswer::AnimateWrong)
        .Method("OnProgressUpdated", &PuzzleAnswer::OnProgressUpdated)
        .Method("SetNormalizedProgress", &PuzzleAnswer::SetNormalizedProgress);
}

void PuzzleAnswer::SubmitAnswer(bool setCompleted) {
    Completed = setCompleted;
    if (setCompleted) {
        // Progress is full and announced before the submission event, so its listeners already see
        // the final state. A wrong submission leaves the progress where it was.
        SetNormalizedProgress(1.0f);
        OnProgressed.Raise();
    }
    OnAnswerSubmitted.Raise(*this);
}

void PuzzleAnswer::AnimateRight() {
    // The animator is optional; the wired actions run with or without it, after the trigger has
    // been set.
    if (Engine::Animator* animator = answerAnimator.Get()) {
        animator->SetTrigger(std::string(RIGHT_ANSWER_TRIGGER));
    }
    onCorrectActions.Invoke();
}

void PuzzleAnswer::AnimateWrong() {
    if (Engine::Animator* animator = answerAnimator.Get()) {
        animator->SetTrigger(std::string(WRONG_ANSWER_TRIGGER));
    }
    onIncorrectActions.Invoke();
}
