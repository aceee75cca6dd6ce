/*
 * Makes a cup answer its own taps by setting the animator's uncover trigger, and hands its moves
 * to the world's tween system; whether a tap wins or loses is left to the manager's separate
 * subscription.
 */
#include "game/mechanics/find-the-ball/FindTheBallCup.h"

#include "engine/animation/Animator.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace InGame::FindTheball {

void FindTheBallCup::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<FindTheBallCup, TappableObject>("FindTheBallCup")
        .Field("cupAnimator", &FindTheBallCup::cupAnimator);
}

void FindTheBallCup::OnStart() {
    TappableObject::OnStart();
    OnTapped.Subscribe<FindTheBallCup>(this, &FindTheBallCup::Uncover);
}

void FindTheBallCup::LocalMoveTo(Engine::Vector2 targetLocalPos, float duration) {
    // The target depth is fixed at 0, so a cup placed at z = 2 ends its first swap at z = 0.
    Engine::TweenSystem::Of(GetWorld())
        .LocalPosition(GetTransform(), {targetLocalPos.x, targetLocalPos.y, 0.0f}, duration)
        .SetEase(Engine::Ease::InOutCubic);
}

void FindTheBallCup::Uncover(TappableObject& /*tappable*/) {
    if (Engine::Animator* animator = cupAnimator.Get()) {
        animator->SetTrigger(UNCOVER_TRIGGER);
    }
}

}  // namespace InGame::FindTheball
