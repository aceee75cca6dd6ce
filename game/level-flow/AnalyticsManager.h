#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Backend {

// Counts, per level, how often the player has started it (a stored int32 under "tries_" + level
// id, never reset) and writes a line to the platform log when a level is attempted, completed or
// skipped. It sends nothing over the network: the analytics step does that. Handed to its users
// by the composition root.
class AnalyticsManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view LEVELTRIES_KEY = "tries_";

    // The stored counter of the level, 0 when none is stored.
    std::int32_t GetLevelTries(const std::string& levelId) const;
    // Counts one more try, then logs "Level Attempt event: " and the level id.
    void AddLevelTry(const std::string& levelId);
    // "Level Completed event, tag: ID, tries: N".
    void SendCompletedLevelEvent(const std::string& levelId) const;
    // "Level Skiped event, tag: ID, tries: N".
    void LevelSkipedEvent(const std::string& levelId) const;

private:
    static std::string KeyOf(std::string_view levelId);
};

}  // namespace Backend
