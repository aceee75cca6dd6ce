/*
 * Runs a round from shuffle to result. OnStart subscribes to every cup, locks them all and starts
 * MixEmUp, which swaps cups in waves and unlocks them at the end. From then on OnCupTapped judges
 * each tap against rightCups, which doubles as the list of what is still to be found. The round
 * ends when that list empties or a wrong cup is tapped, and DetachCups then locks the cups still
 * listed.
 */
#include "game/mechanics/find-the-ball/FindTheBallManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "game/mechanics/find-the-ball/FindTheBallCup.h"

namespace InGame::FindTheball {

void FindTheBallManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<FindTheBallManager, MiniGameManager>("FindTheBallManager")
        .Field("wrongCups", &FindTheBallManager::wrongCups)
        .Field("rightCups", &FindTheBallManager::rightCups)
        .Field("startDelay", &FindTheBallManager::startDelay)
        .Field("switchDuration", &FindTheBallManager::switchDuration)
        .Field("numberOfSwitches", &FindTheBallManager::numberOfSwitches)
        .Field("minSimultaneous", &FindTheBallManager::minSimultaneous)
        .Field("maxSimultaneous", &FindTheBallManager::maxSimultaneous)
        .Check(&FindTheBallManager::ContentProblems);
}

std::vector<std::string> FindTheBallManager::ContentProblems() const {
    std::vector<std::string> problems;
    // Pool leaves out handles that resolve to no cup, so two list entries of which one is empty
    // count as a single cup.
    if (Pool().size() < 2) {
        problems.emplace_back(
            "fewer than two cups in wrongCups and rightCups: no swap can be made and the "
            "shuffle never ends");
    }
    if (minSimultaneous < 1 || maxSimultaneous < 1) {
        problems.emplace_back(
            "minSimultaneous and maxSimultaneous must be at least 1: a wave of no swap "
            "never ends the shuffle");
    }
    if (minSimultaneous > maxSimultaneous) {
        problems.emplace_back(
            "minSimultaneous is above maxSimultaneous: the wave size is drawn from an "
            "empty range");
    }
    return problems;
}

// Visits the wrong cups before the right ones and skips empty handles, so a visitor can use its
// cup unchecked. It iterates the member lists themselves, so a visitor must not add to or remove
// from them.
template <class Visit>
void FindTheBallManager::ForEachCup(Visit visit) const {
    for (const auto* list : {&wrongCups, &rightCups}) {
        for (const Engine::Handle<FindTheBallCup>& cup : *list) {
            if (FindTheBallCup* found = cup.Get()) {
                visit(*found);
            }
        }
    }
}

// The wrong cups in their order, then the right ones.
std::vector<Engine::Handle<FindTheBallCup>> FindTheBallManager::Pool() const {
    std::vector<Engine::Handle<FindTheBallCup>> pool;
    ForEachCup([&pool](FindTheBallCup& cup) { pool.emplace_back(&cup); });
    return pool;
}

void FindTheBallManager::OnStart() {
    ForEachCup([this](FindTheBallCup& cup) {
        cup.OnTapped.Subscribe<FindTheBallManager>(this, &FindTheBallManager::OnCupTapped);
        cup.Interactable = false;
    });
    // Problems are only logged; the shuffle starts regardless and relies on the limits set in
    // MixEmUp.
    for (const std::string& problem : ContentProblems()) {
        Engine::Log::Error("FindTheBallManager: " + problem, Object().Name());
    }
    StartTask(MixEmUp());
}

Engine::Task FindTheBallManager::MixEmUp() {
    co_await Engine::Delay(startDelay);
    switchesDone_ = 0;
    // A broken scene still ends its shuffle: waves of at least one swap, and none without two cups.
    const std::int32_t fewest = std::max(minSimultaneous, 1);
    // Range excludes its upper end, hence the most + 1 below, and capping at one under the integer
    // maximum keeps that sum from overflowing. With a minimum of 0 and a maximum of -1, both
    // limits become 1 and every wave draws 1.
    const std::int32_t most =
        std::clamp(maxSimultaneous, fewest, std::numeric_limits<std::int32_t>::max() - 1);
    // With fewer than two cups no swap would ever raise switchesDone_, so the loop is skipped and
    // the cups unlock right after startDelay.
    const bool swappable = Pool().size() >= 2;
    Engine::Random& random = GetWorld().GetRandom();
    while (swappable && switchesDone_ < numberOfSwitches) {
        // A fresh copy for each wave: drawn cups are erased from it, so no cup gets two moves in
        // one wave. With three cups a wave of 2 makes one swap, because a single cup is left over.
        std::vector<Engine::Handle<FindTheBallCup>> pool = Pool();
        const std::int32_t wave = random.Range(fewest, most + 1);
        for (std::int32_t swap = 0; swap < wave && pool.size() > 1 && switchesDone_ < numberOfSwitches;
             ++swap) {
            const auto a = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(pool.size())));
            const Engine::Handle<FindTheBallCup> first = pool[a];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(a));
            // Drawn after the first cup has left the pool, so a cup is never paired with itself.
            const auto b = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(pool.size())));
            const Engine::Handle<FindTheBallCup> second = pool[b];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(b));
            // The tweens move nothing before the tween phase, so `first` is still at its old place
            // when its position is read for `second`.
            const Engine::Vector3 there = second->GetTransform().LocalPosition();
            first->LocalMoveTo({there.x, there.y}, switchDuration);
            const Engine::Vector3 here = first->GetTransform().LocalPosition();
            second->LocalMoveTo({here.x, here.y}, switchDuration);
            ++switchesDone_;
        }
        // The extra 0.2 s lets the tweens finish before the next wave reads cup positions as
        // targets; a cup caught midway would send its partner to a spot between places. With the
        // default duration, waves start 1.2 s apart.
        co_await Engine::Delay(switchDuration + 0.2);
    }
    ForEachCup([](FindTheBallCup& cup) { cup.Interactable = true; });
}

void FindTheBallManager::OnCupTapped(TappableObject& tappedCup) {
    const auto found = std::find_if(rightCups.begin(), rightCups.end(),
                                    [&tappedCup](const Engine::Handle<FindTheBallCup>& cup) {
                                        // An empty handle yields null, which never equals the
                                        // address of the tapped cup.
                                        return static_cast<const TappableObject*>(cup.Get()) == &tappedCup;
                                    });
    if (found != rightCups.end()) {
        rightCups.erase(found);
        // The found cup has just left rightCups, so DetachCups will not reach it. Without this
        // step a second tap on it would no longer find it in the list and would count as wrong.
        tappedCup.OnTapped.Unsubscribe<FindTheBallManager>(this, &FindTheBallManager::OnCupTapped);
        // With two right cups, the first find leaves one and the round goes on; the second empties
        // the list and wins.
        if (!rightCups.empty()) {
            return;
        }
        PlayCorrectFX();
        Win();
    } else {
        DoOnWrong();
        Lose();
    }
    DetachCups();
}

void FindTheBallManager::DetachCups() {
    ForEachCup([this](FindTheBallCup& cup) {
        cup.OnTapped.Unsubscribe<FindTheBallManager>(this, &FindTheBallManager::OnCupTapped);
        cup.Interactable = false;
    });
}

}  // namespace InGame::FindTheball
