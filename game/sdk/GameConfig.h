#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/sdk/AdsFrequencyDef.h"

namespace Kavora {

// The remote configuration: what the publisher tunes without a new build. It arrives as JSON from
// the backend and is stored as a binary record ("save.bin", and the built-in "Config/data.bin").
// Strings, the nested timings and the level list may be none, as the binary form can hold them;
// JSON writes a none string as "" and a none record or list as null.
struct GameConfig {
    std::optional<std::string> cfgId = "localConfig";
    std::optional<std::string> debugCode = "";
    bool skipEndLevelAds = false;
    std::optional<AdsFrequencyDef> adsFrequencyDef;
    std::optional<std::vector<std::string>> levelsData;  // level ids in play order
    std::int32_t pushNotificationMinLevel = 15;

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // Members missing from the object keep the defaults above, unknown ones are ignored; throws
    // JsonError for a member of the wrong type or a value that is not an object.
    static GameConfig FromJson(const nlohmann::ordered_json& json);
    // The same for text from outside (JsonText::Parse, with its nesting limit).
    static GameConfig FromJsonText(std::string_view text);

    bool operator==(const GameConfig&) const = default;
};

}  // namespace Kavora
