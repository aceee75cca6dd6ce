/*
 * Works out the finger movements that solve a puzzle answer and carries them out as tasks. Solve
 * picks a solver by the answer's concrete type; that solver reads the answer's own handles and
 * positions, then awaits the finger's taps and drags. Objects can disappear while a task is
 * suspended, so what is needed after a wait is held in handles and tested again. No result is
 * returned: a caller must look at the answer itself.
 */
#include "app/autoplay/AnswerSolver.h"

#include <vector>

#include "app/autoplay/Finger.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/gestures/TouchSelectable.h"
#include "game/level-flow/answers/CollisionPuzzleAnswer.h"
#include "game/level-flow/answers/DraggableObject.h"
#include "game/level-flow/answers/DraggablePuzzleAnswer.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/level-flow/answers/ScratchablePuzzleAnswer.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/level-flow/answers/TappedPuzzleAnswer.h"
#include "game/level-flow/answers/TriggerDetector.h"

namespace Autoplay {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Task;

// True when adding the object's layer bit leaves the mask unchanged. With mask 6 (layers 1 and 2),
// layer 2 gives bit 4 and 6 | 4 is 6, so it matches; layer 3 gives 8 and 14, so it does not. The
// layer must be 0 to 31, or the shift is undefined.
bool OnLayers(const SceneObject& object, std::uint32_t mask) {
    const auto bit = std::uint32_t{1} << static_cast<unsigned>(object.Layer());
    return (mask | bit) == mask;
}

// The object a finger can pick up: it carries a gesture selectable itself.
bool Movable(const SceneObject* object) {
    const auto* selectable = object != nullptr ? object->GetComponent<Engine::TouchSelectable>() : nullptr;
    return selectable != nullptr && object->ActiveInHierarchy() && selectable->IsActiveAndEnabled();
}

// Passes null through, so an unset handle can be given without a test.
SceneObject* ObjectOf(const Engine::Component* component) {
    return component != nullptr ? &component->Object() : nullptr;
}

Task SolveTapped(Finger& finger, Handle<TappedPuzzleAnswer> answer) {
    if (answer && answer->tappableObject) {
        const Handle<SceneObject> object(ObjectOf(answer->tappableObject.Get()));
        co_await finger.Tap(object);
    }
}

Task SolveDraggable(Finger& finger, Handle<DraggablePuzzleAnswer> answer) {
    if (!answer || !answer->draggable || !answer->target) {
        co_return;
    }
    // The target's position is read once, before the drag starts; a target that moves later is not
    // followed.
    const Handle<SceneObject> object(ObjectOf(answer->draggable.Get()));
    co_await finger.Drag(object, answer->target->GetTransform().Position());
}

// Something the player moves must meet the area: one of the valid objects carried into it, or
// the area carried onto one of them when the area is what moves.
Task SolveCollision(Finger& finger, Handle<CollisionPuzzleAnswer> answer) {
    if (!answer || !answer->detector) {
        co_return;
    }
    // A plain reference is enough here: each drag below is followed by co_return, so the area is
    // not touched after a suspension.
    SceneObject& area = answer->detector->Object();
    for (const Handle<SceneObject>& valid : answer->validTargets) {
        if (Movable(valid.Get()) && OnLayers(*valid, answer->detectionLayer)) {
            co_await finger.Drag(valid, area.GetTransform().Position());
            co_return;
        }
    }
    // No valid object can be carried, so the area has to move: by the answer's own selectable if
    // that is movable, else by one found from the area up through its parents.
    SceneObject* carrier = ObjectOf(answer->touchSelectable.Get());
    if (!Movable(carrier)) {
        auto* selectable = area.GetComponentInParent<Engine::TouchSelectable>();
        carrier = ObjectOf(selectable);
    }
    for (const Handle<SceneObject>& valid : answer->validTargets) {
        if (valid && Movable(carrier)) {
            const Handle<SceneObject> kept(carrier);
            // Carry so that the area, not the carrier, ends on the valid object.
            const Engine::Vector3 offset =
                carrier->GetTransform().Position() - area.GetTransform().Position();
            // With the carrier at x = 2, the area at 3 and the valid object at 10, the offset is
            // -1: the carrier goes to 9 and the area lands on 10.
            co_await finger.Drag(kept, valid->GetTransform().Position() + offset);
            co_return;
        }
    }
    Engine::Log::Error("autoplay: nothing to move into the collision area", area.Name());
}

Task SolveScratch(Finger& finger, Handle<ScratchablePuzzleAnswer> answer) {
    // The wait comes before the test of the answer, which may vanish meanwhile.
    co_await Engine::Delay(Finger::kLookTime);
    if (!answer) {
        co_return;
    }
    const auto point = finger.PressPointOf(answer->Object());
    if (!point) {
        co_return;
    }
    Engine::World& world = answer->GetWorld();
    const double start = world.GetTime().GameTime();
    finger.Down(*point);
    co_await Engine::NextFrame();
    // Swings between two points around the press: from x = 100 to 124, then 76, then 124 again.
    // The handle is tested before Completed is read, as the answer may be gone after any frame.
    for (float side = 1.0f; answer && !answer->Completed; side = -side) {
        if (world.GetTime().GameTime() - start > AnswerSolver::kScratchTime) {
            break;
        }
        finger.MoveTo({point->x + side * AnswerSolver::kScratchSwing, point->y});
        co_await Engine::NextFrame();
    }
    // Completion, timeout and a vanished answer all leave the loop to here, so the finger does not
    // stay pressed.
    finger.Up();
    co_await Engine::NextFrame();
}

// Fills every zone that is still empty with a movable object the zones count, one object per
// zone, then waits for the answer's timer.
Task SolveFill(Finger& finger, Handle<FillAnswer> answer) {
    if (!answer) {
        co_return;
    }
    std::vector<Handle<SceneObject>> pieces;
    for (Engine::TouchSelectable* selectable : answer->GetWorld().FindComponents<Engine::TouchSelectable>()) {
        SceneObject& piece = selectable->Object();
        if (Movable(&piece) && OnLayers(piece, answer->detectionLayer)) {
            pieces.emplace_back(&piece);
        }
    }
    std::size_t next = 0;
    // A copy, because the answer may be destroyed during a drag while this loop still walks its
    // zones.
    const std::vector<Handle<TriggerDetector>> zones = answer->detectors;
    for (const Handle<TriggerDetector>& zone : zones) {
        if (!answer || answer->allColliding) {
            break;
        }
        // A zone that is gone or already filled uses up no piece.
        if (!zone || zone->colliding) {
            continue;
        }
        // Pieces were collected before the first drag, so some may have been destroyed since.
        while (next < pieces.size() && !pieces[next]) {
            ++next;
        }
        if (next == pieces.size()) {
            Engine::Log::Error("autoplay: no piece left to fill a zone with", zone->Object().Name());
            break;
        }
        co_await finger.Drag(pieces[next++], zone->GetTransform().Position());
    }
    // This wait has no time limit of its own; it ends when the answer completes or disappears.
    const auto completed = [answer] { return !answer || answer->Completed; };
    co_await Engine::Until(completed);
}

}  // namespace

// A cast to the wrong type gives an empty handle, so the first matching type decides. An empty
// answer matches no branch and ends quietly, without the error.
Task AnswerSolver::Solve(Finger& finger, Handle<PuzzleAnswer> answer) {
    if (const auto tapped = answer.As<TappedPuzzleAnswer>()) {
        co_await SolveTapped(finger, tapped);
    } else if (const auto draggable = answer.As<DraggablePuzzleAnswer>()) {
        co_await SolveDraggable(finger, draggable);
    } else if (const auto collision = answer.As<CollisionPuzzleAnswer>()) {
        co_await SolveCollision(finger, collision);
    } else if (const auto scratch = answer.As<ScratchablePuzzleAnswer>()) {
        co_await SolveScratch(finger, scratch);
    } else if (const auto fill = answer.As<FillAnswer>()) {
        co_await SolveFill(finger, fill);
    } else if (answer) {
        Engine::Log::Error("autoplay: no way to play this kind of answer", answer->Object().Name());
    }
}

}  // namespace Autoplay
