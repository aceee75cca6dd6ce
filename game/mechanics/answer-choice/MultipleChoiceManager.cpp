/*
 * Judges taps by looking the tapped answer up in rightAnswers, which is both the level's content
 * and its remaining state. OnCreate takes the target from that list before play shrinks it, and
 * OnStart hooks up the answers and makes them tappable. A tap then reaches OnAswerSubmitted, which
 * either removes the answer from the list or takes the wrong path through Lose. Win and Lose both
 * finish by detaching the answers still listed.
 */
#include "game/mechanics/answer-choice/MultipleChoiceManager.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/answer-choice/MultipleChoiceObject.h"

namespace InGame::MultipleChoice {

void MultipleChoiceManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<MultipleChoiceManager, MiniGameManager>("MultipleChoiceManager")
        .Field("wrongAnswers", &MultipleChoiceManager::wrongAnswers)
        .Field("rightAnswers", &MultipleChoiceManager::rightAnswers)
        .Field("canLose", &MultipleChoiceManager::canLose)
        .Check(&MultipleChoiceManager::ContentProblems);
}

// Walks rightAnswers only, since an overlap must show up there. The set keeps an answer listed
// twice as right from being reported twice, and a null entry is passed over because it has no path
// to print.
std::vector<std::string> MultipleChoiceManager::ContentProblems() const {
    std::vector<std::string> problems;
    std::set<const MultipleChoiceObject*> reported;
    for (const Engine::Handle<MultipleChoiceObject>& right : rightAnswers) {
        const MultipleChoiceObject* answer = right.Get();
        if (answer != nullptr &&
            std::find(wrongAnswers.begin(), wrongAnswers.end(), right) != wrongAnswers.end() &&
            reported.insert(answer).second) {
            problems.push_back("the answer " + answer->Object().HierarchyPath() +
                               " is listed in both rightAnswers and wrongAnswers: one tap would count as "
                               "right and as wrong, and lose the level");
        }
    }
    return problems;
}

void MultipleChoiceManager::OnCreate() {
    // Must be read before any tap: found answers are erased from rightAnswers, so a later reading
    // would give a smaller target.
    TargetProgress = static_cast<std::int32_t>(rightAnswers.size());
}

template <class Visit>
void MultipleChoiceManager::ForEachAnswer(Visit visit) const {
    // Visits entries, not distinct objects, with the wrong ones first. The visitor must not add to
    // or erase from either list, as that would invalidate the iterators in use here.
    for (const auto* list : {&wrongAnswers, &rightAnswers}) {
        for (const Engine::Handle<MultipleChoiceObject>& answer : *list) {
            if (MultipleChoiceObject* object = answer.Get()) {
                visit(*object);
            }
        }
    }
}

void MultipleChoiceManager::OnStart() {
    ForEachAnswer([this](MultipleChoiceObject& answer) {
        answer.OnTapped.Subscribe<MultipleChoiceManager>(this, &MultipleChoiceManager::OnAswerSubmitted);
        answer.Interactable = true;
    });
    const auto missing = [](const Engine::Handle<MultipleChoiceObject>& answer) { return answer == nullptr; };
    // One error covers both lists. A null right entry still counts in TargetProgress and can match
    // no tap, so taps alone would never empty the list.
    if (std::any_of(wrongAnswers.begin(), wrongAnswers.end(), missing) ||
        std::any_of(rightAnswers.begin(), rightAnswers.end(), missing)) {
        Engine::Log::Error("MultipleChoiceManager: an answer of its lists is missing", Object().Name());
    }
}

bool MultipleChoiceManager::IsStillRight(const TappableObject& target) const {
    return std::any_of(rightAnswers.begin(), rightAnswers.end(),
                       [&target](const Engine::Handle<MultipleChoiceObject>& answer) {
                           // Compares addresses as TappableObject, the type the event passes. A
                           // null handle gives a null pointer, which cannot equal the address of a
                           // reference.
                           return static_cast<const TappableObject*>(answer.Get()) == &target;
                       });
}

void MultipleChoiceManager::OnAswerSubmitted(TappableObject& target) {
    auto* answer = dynamic_cast<MultipleChoiceObject*>(&target);
    if (answer == nullptr) {
        Engine::Log::Error("MultipleChoiceManager heard a tap of an object that is no answer",
                           target.Object().Name());
        return;
    }
    // An answer already found is no longer in rightAnswers, so tapping it again lands here as
    // well.
    if (!IsStillRight(target)) {
        answer->SetAsCorrectlyAnswered(false);
        DoOnWrong();
        // Returns at once when canLose is false; the answers then stay hooked up and play goes on.
        Lose();
        return;
    }
    // IsStillRight has just found a match, so the search below cannot return end(), which erase
    // must not be given.
    answer->SetAsCorrectlyAnswered(true);
    // The first entry of it only, as a list removes one.
    rightAnswers.erase(
        std::find_if(rightAnswers.begin(), rightAnswers.end(),
                     [answer](const Engine::Handle<MultipleChoiceObject>& a) { return a == answer; }));
    PlayCorrectFX();
    // With two right answers the first leaves one entry and reports 2 - 1 = 1; the second empties
    // the list, wins, and then reports 2 - 0 = 2.
    if (rightAnswers.empty()) {
        Win();
    }
    // After the completion event on the last answer.
    SetProgress(static_cast<float>(TargetProgress - static_cast<std::int32_t>(rightAnswers.size())));
}

void MultipleChoiceManager::Win() {
    MiniGameManager::Win();
    DetachAnswers();
}

void MultipleChoiceManager::Lose() {
    if (!canLose) {
        return;
    }
    MiniGameManager::Lose();
    DetachAnswers();
}

void MultipleChoiceManager::DetachAnswers() {
    ForEachAnswer([this](MultipleChoiceObject& answer) {
        answer.OnTapped.Unsubscribe<MultipleChoiceManager>(this, &MultipleChoiceManager::OnAswerSubmitted);
        answer.Interactable = false;
    });
}

}  // namespace InGame::MultipleChoice
