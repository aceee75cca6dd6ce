/*
 * Registers GameSceneInfo with the type registry, unless BeginModule turns the module name down.
 */
#include "game/records/GameRecordTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/records/GameSceneInfo.h"

void RegisterGameRecordTypes(Engine::TypeRegistry& registry) {
    if (!registry.BeginModule("game/records")) {
        return;
    }
    GameSceneInfo::RegisterType(registry);
}
