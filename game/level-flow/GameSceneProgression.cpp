/*
 * Registers the progression as a record, not a component, exposing its list as "miniGames".
 */
#include "game/level-flow/GameSceneProgression.h"

#include "engine/core/reflection/TypeRegistry.h"

void GameSceneProgression::RegisterType(Engine::TypeRegistry& registry) {
    registry.RegisterRecord<GameSceneProgression>("GameSceneProgression")
        .Field("miniGames", &GameSceneProgression::miniGames);
}
