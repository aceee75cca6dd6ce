#pragma once

#include <string_view>

#include "engine/animation/AnimationFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/events/ActionList.h"
#include "engine/core/events/Event.h"

// The common face of an answer object: it watches one interaction, reports that the player
// submitted it and whether rightly, and how far a gradual answer has got. It never judges or
// animates itself after a submission: the level's manager decides and calls AnimateRight or
// AnimateWrong.
class PuzzleAnswer : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view RIGHT_ANSWER_TRIGGER = "right";
    static constexpr std::string_view WRONG_ANSWER_TRIGGER = "wrong";

    Engine::Event<> OnProgressed;
    Engine::Event<PuzzleAnswer&> OnAnswerSubmitted;
    // Plays the right and wrong reactions; may be absent.
    Engine::Handle<Engine::Animator> answerAnimator;
    Engine::ActionList<> onCorrectActions;
    Engine::ActionList<> onIncorrectActions;
    // The last submission was right.
    bool Completed = false;

    // How far a gradual answer (scratching, filling) has got, 0 to 1.
    virtual float NormalizedProgress() const { return normalizedProgress_; }
    virtual void SetNormalizedProgress(float progress) { normalizedProgress_ = progress; }
    // A right submission also completes the progress; every submission is announced.
    virtual void SubmitAnswer(bool setCompleted);
    virtual void AnimateRight();
    virtual void AnimateWrong();
    void OnProgressUpdated() { OnProgressed.Raise(); }

protected:
    // Only its variants are placed in scenes.
    PuzzleAnswer() = default;

private:
    float normalizedProgress_ = 0.0f;
};
