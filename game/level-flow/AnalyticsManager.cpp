/*
 * Keeps a try counter for each level in the world's Settings and logs level events. The component
 * holds no copy of a count, so the completed and skipped lines read whatever AddLevelTry last
 * stored. Completing or skipping a level leaves the counter as it is.
 */
#include "game/level-flow/AnalyticsManager.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/storage/Settings.h"

namespace Backend {

void AnalyticsManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<AnalyticsManager, Engine::Component>("AnalyticsManager");
}

std::string AnalyticsManager::KeyOf(std::string_view levelId) {
    // Level id "12" gives the key "tries_12". Changing the prefix would make stored counts
    // unreachable, and they would read as 0.
    return std::string(LEVELTRIES_KEY) + std::string(levelId);
}

std::int32_t AnalyticsManager::GetLevelTries(const std::string& levelId) const {
    return GetWorld().GetSettings().GetInt(KeyOf(levelId), 0);
}

void AnalyticsManager::AddLevelTry(const std::string& levelId) {
    const std::int32_t tries = GetLevelTries(levelId);
    // A counter at the top of its range stays there rather than wrap to a negative count.
    const std::int32_t next = tries < std::numeric_limits<std::int32_t>::max() ? tries + 1 : tries;
    // A stored 2 becomes 3, and a level without an entry starts at 1.
    GetWorld().GetSettings().SetInt(KeyOf(levelId), next);
    Engine::Log::Info("Level Attempt event: " + levelId);
}

void AnalyticsManager::SendCompletedLevelEvent(const std::string& levelId) const {
    Engine::Log::Info("Level Completed event, tag: " + levelId +
                      ", tries: " + std::to_string(GetLevelTries(levelId)));
}

void AnalyticsManager::LevelSkipedEvent(const std::string& levelId) const {
    Engine::Log::Info("Level Skiped event, tag: " + levelId +
                      ", tries: " + std::to_string(GetLevelTries(levelId)));
}

}  // namespace Backend
