#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/level-flow/MiniGameManager.h"

class TappableObject;

namespace InGame::MultipleChoice {

class MultipleChoiceObject;

// A level of tappable answers, some right and some wrong: every right one must be tapped; a wrong
// tap loses the level, or only counts as a wrong answer when the level cannot be lost. Progress
// counts the right answers found.
class MultipleChoiceManager : public MiniGameManager {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<Engine::Handle<MultipleChoiceObject>> wrongAnswers;
    // The right answers not found yet: it shrinks as they are found.
    std::vector<Engine::Handle<MultipleChoiceObject>> rightAnswers;
    bool canLose = true;

    // Handler of every answer's tap.
    void OnAswerSubmitted(TappableObject& target);

    // After the level is decided, no answer reacts any more.
    void Win() override;
    // Does nothing at all when the level cannot be lost.
    void Lose() override;

    // For the content validator: each answer listed as right and as wrong.
    std::vector<std::string> ContentProblems() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void DetachAnswers();
    template <class Visit>
    void ForEachAnswer(Visit visit) const;
    bool IsStillRight(const TappableObject& target) const;
};

}  // namespace InGame::MultipleChoice
