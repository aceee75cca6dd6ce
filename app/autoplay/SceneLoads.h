#pragma once

#include <cstdint>

#include "engine/core/CoreFwd.h"
#include "engine/core/System.h"

namespace Autoplay {

// Counts the scenes set up in a world and remembers the frame of the last one, so that the
// autoplay can tell a fresh level (or a reload) from the scene it already played.
class SceneLoads final : public Engine::System {
public:
    explicit SceneLoads(Engine::World& world) : world_(&world) {}
    static SceneLoads& Of(Engine::World& world);

    std::uint64_t Count() const { return count_; }
    std::int64_t LastLoadFrame() const { return lastLoadFrame_; }

    void OnSceneSetUp(Engine::Scene& scene, std::span<Engine::SceneObject* const> objects) override;

private:
    Engine::World* world_;
    std::uint64_t count_ = 0;
    std::int64_t lastLoadFrame_ = 0;
};

}  // namespace Autoplay
