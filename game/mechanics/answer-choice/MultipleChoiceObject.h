#pragma once

#include <string_view>

#include "engine/animation/AnimationFwd.h"
#include "engine/core/Handle.h"
#include "game/level-flow/answers/TappableObject.h"

namespace InGame::MultipleChoice {

// A tappable answer of a multiple-choice level; the manager tells it how it was answered.
class MultipleChoiceObject : public TappableObject {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view RIGHT_ANSWER_TRIGGER = "right";
    static constexpr std::string_view WRONG_ANSWER_TRIGGER = "wrong";

    // Receives the two triggers; may be absent.
    Engine::Handle<Engine::Animator> answerAnimator;
    // A right answer stops reacting to taps.
    bool deactivateOnRightAnswer = true;

    void SetAsCorrectlyAnswered(bool rightAswer);
};

}  // namespace InGame::MultipleChoice
