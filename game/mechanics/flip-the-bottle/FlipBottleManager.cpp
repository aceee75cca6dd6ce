/*
 * Turns the bottle's landing report into the level's result: OnStart subscribes Landed to the
 * bottle's event, and the flag it carries picks winning or losing.
 */
#include "game/mechanics/flip-the-bottle/FlipBottleManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/flip-the-bottle/BottleObject.h"

namespace InGame::FlipTheBottle {

void FlipBottleManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<FlipBottleManager, MiniGameManager>("FlipBottleManager")
        .Field("bottle", &FlipBottleManager::bottle);
}

void FlipBottleManager::OnStart() {
    if (BottleObject* object = bottle.Get()) {
        object->OnLandedSucessful.Subscribe<FlipBottleManager>(this, &FlipBottleManager::Landed);
    } else {
        Engine::Log::Error("FlipBottleManager has no bottle: the level cannot be played", Object().Name());
    }
}

// Runs at most once per bottle, because the bottle drops both of its detectors after the first
// floor contact.
void FlipBottleManager::Landed(bool Sucess) {
    if (Sucess) {
        PlayCorrectFX();
        Win();
    } else {
        DoOnWrong();
        Lose();
    }
}

}  // namespace InGame::FlipTheBottle
