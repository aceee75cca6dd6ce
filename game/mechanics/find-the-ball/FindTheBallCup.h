#pragma once

#include "engine/animation/AnimationFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Vector2.h"
#include "game/level-flow/answers/TappableObject.h"

namespace InGame::FindTheball {

// One cup of the shell game: a tappable object that lifts (its animator's "uncover") when tapped,
// so the player sees whether the ball was under it, and glides to another cup's place when the
// shuffle swaps the two.
class FindTheBallCup : public TappableObject {
public:
    static constexpr const char* UNCOVER_TRIGGER = "uncover";

    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::Animator> cupAnimator;

    // Glides the cup's local position to (x, y, 0) over `duration` seconds, easing in and out;
    // returns at once (the position moves from the next tween phase on).
    void LocalMoveTo(Engine::Vector2 targetLocalPos, float duration);

    // Handler of the cup's own taps.
    void Uncover(TappableObject& tappable);

protected:
    void OnStart() override;
};

}  // namespace InGame::FindTheball
