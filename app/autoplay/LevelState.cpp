/*
 * Reads a level for the solvers without changing it. RunnerSolver chains the lookups for every
 * move: CurrentAnswer gives the answer that is due, AreaOf the place to reach for it, and
 * ControlCalling the object to tap. A lookup that finds nothing gives an empty handle or null,
 * which the caller has to test.
 */
#include "app/autoplay/LevelState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gestures/PressActions.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/answers/CollisionPuzzleAnswer.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/mechanics/answer-choice/SequencePuzzleManager.h"

namespace Autoplay {

bool LevelState::Decided(const Engine::Handle<MiniGameManager>& manager) {
    return !manager || manager->finished;
}

Engine::Handle<PuzzleAnswer> LevelState::CurrentAnswer(const Engine::Handle<MiniGameManager>& manager) {
    const auto sequence = manager.As<InGame::SequencePuzzle::SequencePuzzleManager>();
    if (!sequence || Decided(manager)) {
        return {};
    }
    // The cast makes a negative index fail the range check too.
    const auto index = static_cast<std::size_t>(sequence->currentAnswerIndex);
    return index < sequence->sequencedAnswers.size() ? sequence->sequencedAnswers[index]
                                                     : Engine::Handle<PuzzleAnswer>{};
}

Engine::SceneObject* LevelState::AreaOf(const PuzzleAnswer& answer) {
    const auto* collision = dynamic_cast<const CollisionPuzzleAnswer*>(&answer);
    if (collision == nullptr || !collision->detector) {
        return nullptr;
    }
    return &collision->detector->Object();
}

Engine::SceneObject* LevelState::ControlCalling(Engine::World& world, const Engine::SceneObject& target,
                                                std::string_view method) {
    for (Engine::PressActions* control : world.FindComponents<Engine::PressActions>()) {
        for (const Engine::PersistentCall& call : control->onPressBegin.calls) {
            // Compares the identity of the target object and the exact spelling of the method; the
            // first match is taken.
            if (call.target.Get() == &target && call.method == method) {
                return &control->Object();
            }
        }
    }
    return nullptr;
}

}  // namespace Autoplay
