/*
 * Converts the ad timings to and from a JSON object. Both directions list the same eight keys by
 * hand, so a new member needs a line in each.
 */
#include "game/sdk/AdsFrequencyDef.h"

#include <nlohmann/json.hpp>

#include "game/sdk/json/JsonMembers.h"

nlohmann::ordered_json AdsFrequencyDef::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["DelayLoadBanner"] = DelayLoadBanner;
    json["DelayLoadRV"] = DelayLoadRV;
    json["DelayLoadInt"] = DelayLoadInt;
    json["Interstitial"] = Interstitial;
    json["RetryTime"] = RetryTime;
    json["WaitingTime"] = WaitingTime;
    json["NumOfRetry"] = NumOfRetry;
    json["RetryTimeRV"] = RetryTimeRV;
    return json;
}

// Starts from a default-constructed value, so {"RetryTime": 20} gives a RetryTime of 20 and leaves
// DelayLoadInt at 30.
AdsFrequencyDef AdsFrequencyDef::FromJson(const nlohmann::ordered_json& json) {
    const Kavora::JsonMembers members(json, "AdsFrequencyDef");
    AdsFrequencyDef def;
    members.Read("DelayLoadBanner", def.DelayLoadBanner);
    members.Read("DelayLoadRV", def.DelayLoadRV);
    members.Read("DelayLoadInt", def.DelayLoadInt);
    members.Read("Interstitial", def.Interstitial);
    members.Read("RetryTime", def.RetryTime);
    members.Read("WaitingTime", def.WaitingTime);
    members.Read("NumOfRetry", def.NumOfRetry);
    members.Read("RetryTimeRV", def.RetryTimeRV);
    return def;
}
