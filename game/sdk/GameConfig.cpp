/*
 * Turns the configuration into JSON and back, with the text forms as a thin layer over the object
 * forms. Reading starts from a default GameConfig and overwrites it member by member, so both
 * directions must use the same key names.
 */
#include "game/sdk/GameConfig.h"

#include <nlohmann/json.hpp>

#include "game/sdk/json/JsonMembers.h"
#include "game/sdk/json/JsonText.h"

namespace Kavora {

nlohmann::ordered_json GameConfig::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // None and "" are both written as "", so a none string comes back from a round trip as an
    // empty one.
    json["cfgId"] = cfgId.value_or("");
    json["debugCode"] = debugCode.value_or("");
    json["skipEndLevelAds"] = skipEndLevelAds;
    json["adsFrequencyDef"] = adsFrequencyDef ? adsFrequencyDef->ToJson() : nlohmann::ordered_json();
    // An empty list is written as [] and a none list as null, so the two stay distinct.
    json["levelsData"] = levelsData ? nlohmann::ordered_json(*levelsData) : nlohmann::ordered_json();
    json["pushNotificationMinLevel"] = pushNotificationMinLevel;
    return json;
}

std::string GameConfig::ToJsonText() const {
    return JsonText::Dump(ToJson());
}

GameConfig GameConfig::FromJson(const nlohmann::ordered_json& json) {
    const JsonMembers members(json, "GameConfig");
    GameConfig config;
    members.Read("cfgId", config.cfgId);
    members.Read("debugCode", config.debugCode);
    members.Read("skipEndLevelAds", config.skipEndLevelAds);
    if (const auto* ads = members.Find("adsFrequencyDef")) {
        config.adsFrequencyDef =
            ads->is_null() ? std::nullopt : std::optional(AdsFrequencyDef::FromJson(*ads));
    }
    members.Read("levelsData", config.levelsData);
    members.Read("pushNotificationMinLevel", config.pushNotificationMinLevel);
    return config;
}

GameConfig GameConfig::FromJsonText(std::string_view text) {
    return FromJson(JsonText::Parse(text));
}

}  // namespace Kavora
