#pragma once

#include <cstdint>

#include "engine/animation/AnimationFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/events/Event.h"

class TappableObject;

namespace InGame::Rythm {

// The object of a rhythm level: the level's animation opens and closes beat windows on it
// (StartExpecting, StopExpecting) and the player must press inside each window, one press per
// window, until the number of presses is reached. A press outside a window is a miss. Presses
// count at the moment of pressing, not of the release.
class RythmObject : public Engine::Component {
public:
    static constexpr const char* PROGRESS_TRIGGER = "progress";
    static constexpr const char* MISSED_TRIGGER = "missed";
    static constexpr const char* WIN_TRIGGER = "win";
    static constexpr const char* LOSE_TRIGGER = "lose";

    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Event<RythmObject&> OnTapCountCompleted;
    Engine::Event<RythmObject&> OnProgressed;
    Engine::Event<RythmObject&> OnFailed;
    Engine::Handle<Engine::Animator> rythmAnimator;
    std::int32_t numberOfTaps = 3;
    Engine::Handle<TappableObject> tappableObject;
    // A miss stops the object: later presses are not evaluated.
    bool canFail = true;
    // A beat window is open.
    bool expectingTap = false;
    std::int32_t tapCount = 0;
    // Presses are still evaluated.
    bool playing = true;

    std::int32_t TargetTaps() const { return numberOfTaps; }

    // Called by the level's animation.
    void StartExpecting() { expectingTap = true; }
    void StopExpecting() { expectingTap = false; }
    void Stop() { playing = false; }

    // Handler of the tappable object's presses.
    void OnTapped(TappableObject& tappable);

protected:
    void OnStart() override;

private:
    void TryLose();
    void Fire(const char* trigger);
};

}  // namespace InGame::Rythm
