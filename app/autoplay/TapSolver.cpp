/*
 * Chooses a routine by the manager's dynamic type and plays by watching the level's own state
 * instead of fixed timings. The routines for cups, rhythm and timed taps suspend until the object
 * is ready, then tap; the beard is tapped without such a wait. Their wait conditions also end once
 * the level is decided, so a win or loss in the middle of a wait releases the task. A finished
 * wait therefore does not prove that the object is ready, and the rhythm and timed routines test
 * again before they press.
 */
#include "app/autoplay/TapSolver.h"

#include <algorithm>

#include "app/autoplay/Finger.h"
#include "app/autoplay/LevelSolver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/mechanics/find-the-ball/FindTheBallCup.h"
#include "game/mechanics/find-the-ball/FindTheBallManager.h"
#include "game/mechanics/tap-timing/BeardObject.h"
#include "game/mechanics/tap-timing/CutTheBeardManager.h"
#include "game/mechanics/tap-timing/RythmGameManager.h"
#include "game/mechanics/tap-timing/RythmObject.h"
#include "game/mechanics/tap-timing/TimedTapManager.h"
#include "game/mechanics/tap-timing/TimedTapObject.h"

namespace Autoplay {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Task;
using InGame::CTB::CutTheBeardManager;
using InGame::FindTheball::FindTheBallCup;
using InGame::FindTheball::FindTheBallManager;
using InGame::Rythm::RythmGameManager;
using InGame::Rythm::RythmObject;
using InGame::TimedTap::TimedTapManager;

bool Decided(const Handle<MiniGameManager>& manager) {
    return LevelSolver::Decided(manager);
}

// A null component gives an empty handle instead of a null dereference; the beard routine relies
// on this to skip its loop when there is no beard.
Handle<SceneObject> ObjectOf(const Engine::Component* component) {
    return component != nullptr ? Handle<SceneObject>(&component->Object()) : Handle<SceneObject>();
}

// Waits for the shuffle to end, then taps each cup still hiding a ball until it counts.
Task SolveFindTheBall(Finger& finger, Handle<FindTheBallManager> manager) {
    // The first cup's flag stands for the whole shuffle. An empty list or a missing first cup also
    // ends the wait, as neither could ever become interactable.
    const auto shuffled = [manager] {
        return Decided(manager) || manager->rightCups.empty() || !manager->rightCups.front() ||
               manager->rightCups.front()->Interactable;
    };
    co_await Engine::Until(shuffled);
    int attempts = 0;
    // The cap counts taps over all cups together, not per cup. The increment comes last in the
    // condition, so a decided level or an empty list adds nothing to it.
    while (!Decided(manager) && !manager->rightCups.empty() && ++attempts <= LevelSolver::kAttempts * 4) {
        const Handle<FindTheBallCup> cup = manager->rightCups.front();
        if (!cup) {
            co_return;
        }
        co_await finger.Tap(ObjectOf(cup.Get()));
        // A counted cup leaves rightCups, which moves the next one to the front. With cups A and
        // B, A is tapped, the wait lasts until A is gone from the list, and the next pass takes B.
        const auto counted = [manager, cup] {
            const auto& left = manager->rightCups;
            return Decided(manager) || std::find(left.begin(), left.end(), cup) == left.end();
        };
        co_await Engine::Until(counted);
    }
}

// One press as each beat window opens, then a wait for that window to close.
Task SolveRhythm(Finger& finger, Handle<RythmGameManager> manager) {
    const Handle<RythmObject> rythm = manager->rythmObject;
    if (!rythm || !rythm->tappableObject) {
        co_return;
    }
    const Handle<SceneObject> target = ObjectOf(rythm->tappableObject.Get());
    const auto open = [manager, rythm] {
        return Decided(manager) || !rythm || !rythm->playing || rythm->expectingTap;
    };
    // Without this second wait the loop would find the same window still open and press twice in
    // one beat.
    const auto closed = [manager, rythm] { return Decided(manager) || !rythm || !rythm->expectingTap; };
    while (!Decided(manager) && rythm && rythm->playing) {
        co_await Engine::Until(open);
        // The wait may have ended because the song stopped or the level was decided; a press now
        // would fall outside any window.
        if (Decided(manager) || !rythm || !rythm->playing) {
            co_return;
        }
        co_await finger.QuickTap(target);
        co_await Engine::Until(closed);
    }
}

// A press as soon as the object can be caught.
Task SolveTimedTap(Finger& finger, Handle<TimedTapManager> manager) {
    const Handle<TimedTapObject> object = manager->tapObject;
    const auto ready = [manager, object] { return Decided(manager) || !object || object->CatchReady(); };
    // A press that does not decide the level leads to another round, which presses again whenever
    // the object reports that it can be caught.
    while (!Decided(manager) && object) {
        co_await Engine::Until(ready);
        if (Decided(manager) || !object) {
            co_return;
        }
        co_await finger.QuickTap(ObjectOf(object.Get()));
    }
}

// Quick taps (pressed one frame) until the beard is cut.
Task SolveBeard(Finger& finger, Handle<CutTheBeardManager> manager) {
    const Handle<SceneObject> beard = ObjectOf(manager->beard.Get());
    // The counter bounds the loop for a beard that never gets cut; the level's decision is tested
    // before every tap.
    for (int tap = 0; tap < TapSolver::kBeardTaps && !Decided(manager) && beard; ++tap) {
        co_await finger.QuickTap(beard);
    }
}

}  // namespace

// Must name the same manager types as Solve: a type accepted here but absent there would end its
// task without a single tap. The casts accept derived managers too.
bool TapSolver::Knows(const MiniGameManager& manager) {
    return dynamic_cast<const FindTheBallManager*>(&manager) != nullptr ||
           dynamic_cast<const RythmGameManager*>(&manager) != nullptr ||
           dynamic_cast<const TimedTapManager*>(&manager) != nullptr ||
           dynamic_cast<const CutTheBeardManager*>(&manager) != nullptr;
}

// The first matching type wins, and an unmatched manager finishes at once. The finger is held by
// reference across suspensions, so it must outlive the task.
Task TapSolver::Solve(Finger& finger, Handle<MiniGameManager> manager) {
    if (const auto cups = manager.As<FindTheBallManager>()) {
        co_await SolveFindTheBall(finger, cups);
    } else if (const auto rhythm = manager.As<RythmGameManager>()) {
        co_await SolveRhythm(finger, rhythm);
    } else if (const auto timed = manager.As<TimedTapManager>()) {
        co_await SolveTimedTap(finger, timed);
    } else if (const auto beard = manager.As<CutTheBeardManager>()) {
        co_await SolveBeard(finger, beard);
    }
}

}  // namespace Autoplay
