#include "game/records/GameSceneInfo.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace {

[[maybe_unused]] const auto& registered = Engine::TypeRegistry::Instance()
                                              .RegisterRecord<GameSceneInfo>("GameSceneInfo")
                                              .Field("sceneName", &GameSceneInfo::sceneName)
                                              .Field("sceneId", &GameSceneInfo::sceneId);

}  // namespace
