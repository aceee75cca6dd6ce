/*
 * Picks a way to play from the manager's runtime type and works the level with the finger until it
 * is decided or the attempts run out. The helpers share one cycle: read the manager's present
 * state, play one answer, then wait through Settle until the manager's own data shows that it
 * counted or the time is up. The manager may be gone after a wait, so Decided is tested again
 * before more is read from it.
 */
#include "app/autoplay/LevelSolver.h"

#include <algorithm>
#include <functional>

#include "app/autoplay/AnswerSolver.h"
#include "app/autoplay/BottleSolver.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/TapSolver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "game/level-flow/answers/PuzzleAnswer.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/level-flow/answers/TappedPuzzleAnswer.h"
#include "game/mechanics/answer-choice/MultipleChoiceManager.h"
#include "game/mechanics/answer-choice/MultipleChoiceObject.h"
#include "game/mechanics/answer-choice/SequencePuzzleManager.h"
#include "game/mechanics/answer-choice/WouldYouRatherManager.h"
#include "game/mechanics/flip-the-bottle/FlipBottleManager.h"

namespace Autoplay {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Task;
using InGame::MultipleChoice::MultipleChoiceManager;
using InGame::MultipleChoice::MultipleChoiceObject;
using InGame::SequencePuzzle::SequencePuzzleManager;
using InGame::WYR::WouldYouRatherManager;

// A wait until the condition holds or the settle time has passed.
Engine::WaitAwaiter Settle(Engine::World& world, std::function<bool()> done) {
    const double start = world.GetTime().GameTime();
    // The start time and the condition are held by value, because the wait goes on after this
    // function has returned; the world is only referenced and has to outlive it. A condition that
    // holds after 0.3 seconds ends the wait there, one that stays false ends it at kSettleTime.
    // The wait does not tell which it was, so callers read the manager again.
    const auto settled = [&world, start, done = std::move(done)] {
        return done() || world.GetTime().GameTime() - start >= LevelSolver::kSettleTime;
    };
    return Engine::Until(settled);
}

bool Decided(const Handle<MiniGameManager>& manager) {
    return LevelSolver::Decided(manager);
}

// Taps the right answers that are still to be found, each until it counts.
Task SolveMultipleChoice(Finger& finger, Handle<MultipleChoiceManager> manager) {
    // Taken at the start, while the handle from Solve is filled: Settle needs the world even if
    // the manager goes later.
    Engine::World& world = manager->GetWorld();
    int attempts = 0;
    while (!Decided(manager) && !manager->rightAnswers.empty()) {
        const auto open = std::find_if(manager->rightAnswers.begin(), manager->rightAnswers.end(),
                                       [](const Handle<MultipleChoiceObject>& answer) {
                                           return answer && answer->Object().ActiveInHierarchy();
                                       });
        // The limit covers the whole level, not one answer: with kAttempts at 3, twelve taps are
        // made and the thirteenth round ends the task.
        if (open == manager->rightAnswers.end() || ++attempts > LevelSolver::kAttempts * 4) {
            co_return;
        }
        // A copy of the handle, since an answer that counts leaves the list and the iterator must
        // not be used after the tap.
        const Handle<MultipleChoiceObject> answer = *open;
        const Handle<SceneObject> object(&answer->Object());
        co_await finger.Tap(object);
        Engine::WaitAwaiter counted = Settle(world, [manager, answer] {
            // Has to come first: a manager that is gone counts as decided, and the list below is
            // read through it.
            if (Decided(manager)) {
                return true;
            }
            const auto& left = manager->rightAnswers;
            return std::find(left.begin(), left.end(), answer) == left.end();
        });
        co_await counted;
    }
}

// Any option is acceptable: the first one that can be tapped.
Task SolveWouldYouRather(Finger& finger, Handle<WouldYouRatherManager> manager) {
    Engine::World& world = manager->GetWorld();
    // A round in which no option can be tapped still waits and uses up an attempt, which gives
    // late options time to appear.
    for (int attempt = 0; attempt < LevelSolver::kAttempts && !Decided(manager); ++attempt) {
        for (const Handle<TappedPuzzleAnswer>& option : manager->options) {
            if (option && option->tappableObject && option->tappableObject->Object().ActiveInHierarchy()) {
                const Handle<PuzzleAnswer> chosen(option.Get());
                co_await AnswerSolver::Solve(finger, chosen);
                // Leaves the loop straight after the wait inside it, so the list is not walked
                // further once the game has had time to change it.
                break;
            }
        }
        Engine::WaitAwaiter decided = Settle(world, [manager] { return Decided(manager); });
        co_await decided;
    }
}

// The sequenced answers in their order (which also satisfies a level that takes any order),
// never one that is listed as wrong.
Task SolveSequence(Finger& finger, Handle<SequencePuzzleManager> manager) {
    Engine::World& world = manager->GetWorld();
    int attempts = 0;
    while (!Decided(manager)) {
        // A negative index becomes a huge unsigned value, so the bounds check ends the task for it
        // as well as for an index past the last answer.
        const auto index = static_cast<std::size_t>(manager->currentAnswerIndex);
        if (index >= manager->sequencedAnswers.size()) {
            co_return;
        }
        const Handle<PuzzleAnswer> answer = manager->sequencedAnswers[index];
        const auto& wrong = manager->wrongAnswers;
        // The count is for one index: with kAttempts at 3, the fourth round in a row without
        // progress stops here.
        if (!answer || std::find(wrong.begin(), wrong.end(), answer) != wrong.end() ||
            ++attempts > LevelSolver::kAttempts) {
            co_return;
        }
        co_await AnswerSolver::Solve(finger, answer);
        Engine::WaitAwaiter counted = Settle(world, [manager, index] {
            return Decided(manager) || static_cast<std::size_t>(manager->currentAnswerIndex) > index;
        });
        co_await counted;
        // Progress gives the next answer its full number of attempts.
        if (manager && static_cast<std::size_t>(manager->currentAnswerIndex) > index) {
            attempts = 0;
        }
    }
}

}  // namespace

bool LevelSolver::Decided(const Handle<MiniGameManager>& manager) {
    return !manager || manager->finished;
}

bool LevelSolver::Knows(const MiniGameManager& manager) {
    // Has to agree with the branches of Solve, or a level reported as known would end unplayed.
    // The bottle is covered through Retries.
    return dynamic_cast<const MultipleChoiceManager*>(&manager) != nullptr ||
           dynamic_cast<const WouldYouRatherManager*>(&manager) != nullptr ||
           dynamic_cast<const SequencePuzzleManager*>(&manager) != nullptr || TapSolver::Knows(manager) ||
           Retries(manager);
}

bool LevelSolver::Retries(const MiniGameManager& manager) {
    return dynamic_cast<const InGame::FlipTheBottle::FlipBottleManager*>(&manager) != nullptr;
}

Task LevelSolver::Solve(Finger& finger, Handle<MiniGameManager> manager, std::int32_t attempt) {
    // The first branch whose type matches plays the level; an unknown kind ends without a tap.
    // Only the bottle uses the attempt number.
    if (const auto choice = manager.As<MultipleChoiceManager>()) {
        co_await SolveMultipleChoice(finger, choice);
    } else if (const auto rather = manager.As<WouldYouRatherManager>()) {
        co_await SolveWouldYouRather(finger, rather);
    } else if (const auto sequence = manager.As<SequencePuzzleManager>()) {
        co_await SolveSequence(finger, sequence);
    } else if (const auto bottle = manager.As<InGame::FlipTheBottle::FlipBottleManager>()) {
        co_await BottleSolver::Solve(finger, bottle, attempt);
    } else if (manager && TapSolver::Knows(*manager)) {
        co_await TapSolver::Solve(finger, manager);
    }
}

}  // namespace Autoplay
