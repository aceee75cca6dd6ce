/*
 * Registers the cup ahead of the manager whose fields hold handles to it, and registers neither
 * when BeginModule returns false.
 */
#include "game/mechanics/find-the-ball/FindTheBallTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/find-the-ball/FindTheBallCup.h"
#include "game/mechanics/find-the-ball/FindTheBallManager.h"

void RegisterFindTheBallTypes(Engine::TypeRegistry& registry) {
    if (!registry.BeginModule("game/mechanics/find-the-ball")) {
        return;
    }
    InGame::FindTheball::FindTheBallCup::RegisterType(registry);
    InGame::FindTheball::FindTheBallManager::RegisterType(registry);
}
