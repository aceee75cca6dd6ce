/*
 * Adds the three components of this mechanic to the type registry as one module, each through its
 * own static RegisterType.
 */
#include "game/mechanics/flip-the-bottle/FlipTheBottleTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/flip-the-bottle/BottleObject.h"
#include "game/mechanics/flip-the-bottle/FlipBottleManager.h"
#include "game/mechanics/flip-the-bottle/TouchToJump.h"

void RegisterFlipTheBottleTypes(Engine::TypeRegistry& registry) {
    // When BeginModule answers false, this call registers none of the three types.
    if (!registry.BeginModule("game/mechanics/flip-the-bottle")) {
        return;
    }
    TouchToJump::RegisterType(registry);
    InGame::FlipTheBottle::BottleObject::RegisterType(registry);
    InGame::FlipTheBottle::FlipBottleManager::RegisterType(registry);
}
