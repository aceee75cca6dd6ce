// The runner solver: a breadth-first route over the grid of one move, replanned after each move.
//
// Sections:
//   grid      free cells and the route to the goal
//   moving    a press of the control for one move
#include "app/autoplay/RunnerSolver.h"

#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <utility>

#include "app/autoplay/Finger.h"
#include "app/autoplay/LevelState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/answers/PuzzleAnswer.h"
#include "game/mechanics/movement/CheckPointManager.h"
#include "game/mechanics/movement/RunnerObjectController.h"

namespace Autoplay {
namespace {

using Engine::Vector2;
using InGame::RunnerObjectController;

// One step on the grid: the method name as the control's press call spells it, and the change of
// cell, with y growing upwards.
struct Move {
    const char* method;
    int dx;
    int dy;
};
// The order matters: Towards picks entries by position, and the search tries them in this order,
// which settles ties between equally short routes.
constexpr std::array<Move, 4> kMoves{
    {{"MoveUp", 0, 1}, {"MoveRight", 1, 0}, {"MoveDown", 0, -1}, {"MoveLeft", -1, 0}}};
// Extra seconds after a move has run out, for the body to stop.
constexpr double kSettle = 0.15;

// ---- grid ----

using Cell = std::pair<int, int>;

// Cell (0, 0) is where the runner stands when the grid is built. A new grid is made for each move,
// so a stop slightly off a cell does not add up over the moves.
class Grid {
public:
    Grid(Engine::World& world, const Finger& finger, const Engine::SceneObject& runner, float step)
        : world_(&world),
          finger_(&finger),
          runner_(&runner),
          step_(step),
          origin_{runner.GetTransform().Position().x, runner.GetTransform().Position().y} {
        // The collider's radius is scaled to world units: 0.5 at a scale of 0.4 gives 0.2. A
        // runner without a circle counts as 0.3.
        const auto* circle = runner.GetComponent<Engine::CircleCollider>();
        radius_ = circle != nullptr ? circle->radius * runner.GetTransform().LossyScale().x : 0.3f;
    }

    Vector2 At(Cell cell) const {
        return origin_ + Vector2{static_cast<float>(cell.first), static_cast<float>(cell.second)} * step_;
    }

    // The first move of a shortest route to a cell near the goal; none when no route is found.
    std::optional<Move> FirstMove(Vector2 goal) const {
        // Serves both as the record of visited cells and as the way back. The start is its own
        // parent, which is where Back stops.
        std::map<Cell, Cell> cameFrom{{{0, 0}, {0, 0}}};
        std::queue<Cell> open;
        open.push({0, 0});
        while (!open.empty()) {
            const Cell cell = open.front();
            open.pop();
            // The goal rarely lies exactly on a cell: with a step of 1, a cell 0.5 away from it
            // counts as reached and one 0.7 away does not.
            if ((At(cell) - goal).Length() <= step_ * 0.6f) {
                return Back(cameFrom, cell);
            }
            for (const Move& move : kMoves) {
                const Cell next{cell.first + move.dx, cell.second + move.dy};
                // The cheap tests come before the physics queries. The point halfway is tested as
                // well, because a thin wall between two free cells would otherwise be missed.
                if (std::abs(next.first) > RunnerSolver::kReach ||
                    std::abs(next.second) > RunnerSolver::kReach || cameFrom.contains(next) ||
                    !Free(At(next)) || !Free((At(cell) + At(next)) * 0.5f)) {
                    continue;
                }
                cameFrom[next] = cell;
                open.push(next);
            }
        }
        return std::nullopt;
    }

private:
    static std::optional<Move> Back(const std::map<Cell, Cell>& cameFrom, Cell cell) {
        // Stops at the cell whose parent is the start, so its coordinates are the first move
        // itself. For the route (1, 0), (2, 0), (2, 1) it goes back from (2, 1) to (1, 0), which
        // is MoveRight.
        while (cameFrom.at(cell) != Cell{0, 0}) {
            cell = cameFrom.at(cell);
        }
        for (const Move& move : kMoves) {
            if (move.dx == cell.first && move.dy == cell.second) {
                return move;
            }
        }
        return std::nullopt;  // already there
    }

    // On screen, clear of solid things and of checkpoint traps.
    bool Free(Vector2 at) const {
        // A point that has no screen position counts as taken, like one outside the screen.
        const auto screen = finger_->ScreenOf({at.x, at.y, 0});
        const Vector2 size = Engine::Input::Of(*world_).ScreenSize();
        if (!screen || screen->x < 0 || screen->y < 0 || screen->x > size.x || screen->y > size.y) {
            return false;
        }
        // A tenth is added as clearance: a radius of 0.3 is tested as 0.33.
        for (const Engine::Collider* collider :
             Engine::PhysicsWorld::Of(*world_).OverlapCircle(at, radius_ * 1.1f)) {
            const Engine::SceneObject& object = collider->Object();
            // The runner's own collider would otherwise block the cells around the start.
            if (&object == runner_) {
                continue;
            }
            // Other triggers do not block, so a route may lead through or into a trigger area.
            if (!collider->isTrigger || object.GetComponent<CheckPointManager>() != nullptr) {
                return false;
            }
        }
        return true;
    }

    Engine::World* world_;
    const Finger* finger_;
    const Engine::SceneObject* runner_;
    float step_;
    Vector2 origin_;
    float radius_ = 0.3f;
};

// The move along the longer way to the goal, when no route is known.
Move Towards(Vector2 from, Vector2 goal) {
    // Looks at the offset only, not at obstacles. An offset of (3, -1) gives MoveRight and (1, 1)
    // gives MoveUp, since a tie goes to the vertical.
    const Vector2 d = goal - from;
    if (std::abs(d.x) > std::abs(d.y)) {
        return d.x > 0 ? kMoves[1] : kMoves[3];
    }
    return d.y > 0 ? kMoves[0] : kMoves[2];
}

}  // namespace

bool RunnerSolver::Handles(Engine::World& world) {
    return world.FindComponent<RunnerObjectController>() != nullptr;
}

// ---- moving ----

Engine::Task RunnerSolver::Solve(Finger& finger, Engine::Handle<MiniGameManager> manager) {
    Engine::World& world = manager->GetWorld();
    const Engine::Handle<RunnerObjectController> controller(world.FindComponent<RunnerObjectController>());
    if (!controller || !controller->targetBody) {
        co_return;
    }
    const Engine::Handle<Engine::SceneObject> runner(&controller->targetBody->Object());
    // The distance one press covers, and so the cell size: a speed of 2 for 0.5 seconds gives 1.
    const float step = controller->speed * controller->movementDuration;
    // Inside this class kMoves is the limit of 80, which hides the table of four moves above. The
    // handles are tested each round because the waits below let the game destroy what they point
    // to.
    for (int moves = 0; moves < kMoves && !LevelState::Decided(manager) && controller && runner; ++moves) {
        // Read again before each move, since the level may have gone on to its next answer.
        const Engine::Handle<PuzzleAnswer> answer = LevelState::CurrentAnswer(manager);
        const Engine::SceneObject* area = answer ? LevelState::AreaOf(*answer) : nullptr;
        if (area == nullptr) {
            Engine::Log::Error("autoplay: a runner level whose answer has no area", world.ActiveSceneName());
            co_return;
        }
        const Vector2 goal{area->GetTransform().Position().x, area->GetTransform().Position().y};
        const Vector2 here{runner->GetTransform().Position().x, runner->GetTransform().Position().y};
        // Only the first move of the route is used. Towards steps in when there is no route, and
        // also when the runner's own cell is already near enough, where Back has no move to give.
        const Move move = Grid(world, finger, *runner, step).FirstMove(goal).value_or(Towards(here, goal));
        // The press call has to target the object that carries the controller, not the body it
        // moves.
        Engine::SceneObject* control = LevelState::ControlCalling(world, controller->Object(), move.method);
        if (control == nullptr) {
            Engine::Log::Error("autoplay: no control for a move of the runner", move.method);
            co_return;
        }
        co_await finger.Tap(Engine::Handle<Engine::SceneObject>(control));
        // The next plan starts from the runner's position, so the body must have stopped: a move
        // of 0.5 seconds is given 0.65. If the controller went during the tap, there is no delay
        // and the loop ends.
        co_await Engine::Delay(controller ? controller->movementDuration + kSettle : 0.0);
    }
}

}  // namespace Autoplay
