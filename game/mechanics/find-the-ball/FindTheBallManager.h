#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"
#include "game/level-flow/MiniGameManager.h"

class TappableObject;

namespace InGame::FindTheball {

class FindTheBallCup;

// The shell game: the ball hides under one or more cups, the cups are shuffled by pairwise swaps
// in waves, and the player must then tap every cup that hides a ball. One cup without a ball
// loses the level. The cups take taps only once the shuffle has ended.
class FindTheBallManager : public MiniGameManager {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<Engine::Handle<FindTheBallCup>> wrongCups;
    // The cups with a ball not found yet: it shrinks as they are found.
    std::vector<Engine::Handle<FindTheBallCup>> rightCups;
    // Seconds to see where the ball is before the first swap.
    float startDelay = 1.5f;
    // Seconds of one swap movement.
    float switchDuration = 1.0f;
    std::int32_t numberOfSwitches = 3;
    // Swaps started together in one wave: drawn from this range, both ends included.
    std::int32_t minSimultaneous = 1;
    std::int32_t maxSimultaneous = 2;

    // Swaps the shuffle has made so far.
    std::int32_t SwitchesDone() const { return switchesDone_; }

    // Handler of every cup's tap.
    void OnCupTapped(TappableObject& tappedCup);

    // The shuffle: waves of simultaneous swaps until numberOfSwitches are done, then the cups
    // take taps.
    Engine::Task MixEmUp();

    // For the content validator: too few cups to swap, or a wave size range that is empty or
    // never starts a swap (the shuffle would never end).
    std::vector<std::string> ContentProblems() const;

protected:
    void OnStart() override;

private:
    template <class Visit>
    void ForEachCup(Visit visit) const;
    void DetachCups();
    std::vector<Engine::Handle<FindTheBallCup>> Pool() const;

    std::int32_t switchesDone_ = 0;
};

}  // namespace InGame::FindTheball
