/*
 * Starts one position tween that eases in and out on the way to the target.
 */
#include "game/screens/MoneyParticle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace UI {

void MoneyParticle::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<MoneyParticle, Engine::Component>("MoneyParticle")
        .Method("DoMovement", &MoneyParticle::DoMovement);
}

void MoneyParticle::DoMovement(Engine::Vector3 position) {
    // The end of the flight destroys the whole scene object, not just this component, so each copy
    // made for a flight cleans up after itself.
    Engine::TweenSystem::Of(GetWorld())
        .Position(GetTransform(), position, kFlightSeconds)
        .SetEase(Engine::Ease::InOutCubic)
        .SetUnscaled()
        .OnComplete([this] { GetWorld().Destroy(Object()); });
}

}  // namespace UI
