/*
 * Fires the scene's spawner by pressing the control that calls its Tap and holding it while the
 * fill answer's zones fill up. Solve looks up spawner, control and answer before its first wait,
 * then keeps them in handles that it tests again after waiting. It ends once the finger is lifted,
 * without waiting for the level's result.
 */
#include "app/autoplay/CannonSolver.h"

#include <algorithm>

#include "app/autoplay/Finger.h"
#include "app/autoplay/LevelState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/mechanics/cannon/Spawner.h"

namespace Autoplay {
namespace {

// A missing zone counts as unoccupied, while an empty detector list counts as occupied, since
// all_of is then true.
bool ZonesOccupied(const Engine::Handle<PuzzleAnswer>& answer) {
    const auto fill = answer.As<FillAnswer>();
    if (!fill) {
        return false;
    }
    return fill->allColliding ||
           std::all_of(fill->detectors.begin(), fill->detectors.end(),
                       [](const Engine::Handle<TriggerDetector>& zone) { return zone && zone->colliding; });
}

}  // namespace

bool CannonSolver::Handles(Engine::World& world) {
    return world.FindComponent<InGame::Spawner>() != nullptr;
}

Engine::Task CannonSolver::Solve(Finger& finger, Engine::Handle<MiniGameManager> manager) {
    Engine::World& world = manager->GetWorld();
    const Engine::Handle<InGame::Spawner> spawner(world.FindComponent<InGame::Spawner>());
    Engine::SceneObject* control =
        spawner ? LevelState::ControlCalling(world, spawner->Object(), "Tap") : nullptr;
    const Engine::Handle<PuzzleAnswer> answer = LevelState::CurrentAnswer(manager);
    if (control == nullptr || !answer.As<FillAnswer>()) {
        Engine::Log::Error("autoplay: a spawner level without a fire control or a fill answer",
                           world.ActiveSceneName());
        co_return;
    }
    const Engine::Handle<Engine::SceneObject> fire(control);
    co_await Engine::Delay(Finger::kLookTime);
    // The press point is sought after the pause because the control may have gone or moved
    // meanwhile.
    const auto press = fire ? finger.PressPointOf(*fire) : std::nullopt;
    if (!press) {
        co_return;
    }
    finger.Down(*press);
    co_await Engine::NextFrame();
    // With one copy the finger lifts after the single frame above, which makes a tap; with five it
    // stays down until indexCurrentCorn reaches 5 or another condition ends the wait.
    if (spawner && spawner->countCopies > 1) {
        const double start = world.GetTime().GameTime();
        const auto enough = [&world, manager, spawner, answer, start] {
            return LevelState::Decided(manager) || !spawner || ZonesOccupied(answer) ||
                   spawner->indexCurrentCorn >= spawner->countCopies ||
                   world.GetTime().GameTime() - start > kHoldTime;
        };
        co_await Engine::Until(enough);
    }
    finger.Up();
}

}  // namespace Autoplay
