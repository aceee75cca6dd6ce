/*
 * Keeps a tally of scene set-ups for a world: each one raises the count and stamps the current
 * frame number.
 */
#include "app/autoplay/SceneLoads.h"

#include "engine/core/World.h"

namespace Autoplay {

SceneLoads& SceneLoads::Of(Engine::World& world) {
    return world.SystemOf<SceneLoads>();
}

void SceneLoads::OnSceneSetUp(Engine::Scene& /*scene*/, std::span<Engine::SceneObject* const> /*objects*/) {
    ++count_;
    lastLoadFrame_ = static_cast<std::int64_t>(world_->GetTime().FrameCount());
}

}  // namespace Autoplay
