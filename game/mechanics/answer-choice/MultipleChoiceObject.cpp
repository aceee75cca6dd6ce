/*
 * Turns the manager's verdict into feedback on the answer itself: a trigger for its animator and,
 * for a right answer, an optional end to tapping.
 */
#include "game/mechanics/answer-choice/MultipleChoiceObject.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace InGame::MultipleChoice {

void MultipleChoiceObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<MultipleChoiceObject, TappableObject>("MultipleChoiceObject")
        .Field("answerAnimator", &MultipleChoiceObject::answerAnimator)
        .Field("deactivateOnRightAnswer", &MultipleChoiceObject::deactivateOnRightAnswer)
        .Method("SetAsCorrectlyAnswered", &MultipleChoiceObject::SetAsCorrectlyAnswered);
}

void MultipleChoiceObject::SetAsCorrectlyAnswered(bool rightAswer) {
    // A wrong verdict leaves Interactable alone, so in a level that cannot be lost the same wrong
    // answer can be tapped again.
    if (rightAswer && deactivateOnRightAnswer) {
        Interactable = false;
    }
    if (Engine::Animator* animator = answerAnimator.Get()) {
        animator->SetTrigger(std::string(rightAswer ? RIGHT_ANSWER_TRIGGER : WRONG_ANSWER_TRIGGER));
    }
}

}  // namespace InGame::MultipleChoice
