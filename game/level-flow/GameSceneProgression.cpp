#include "game/level-flow/GameSceneProgression.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace {

[[maybe_unused]] const auto& registered = Engine::TypeRegistry::Instance()
                                              .RegisterRecord<GameSceneProgression>("GameSceneProgression")
                                              .Field("miniGames", &GameSceneProgression::miniGames);

}  // namespace
