/*
 * Ties the record's two strings to the field names under which designers write them.
 */
#include "game/records/GameSceneInfo.h"

#include "engine/core/reflection/TypeRegistry.h"

void GameSceneInfo::RegisterType(Engine::TypeRegistry& registry) {
    registry.RegisterRecord<GameSceneInfo>("GameSceneInfo")
        .Field("sceneName", &GameSceneInfo::sceneName)
        .Field("sceneId", &GameSceneInfo::sceneId);
}
