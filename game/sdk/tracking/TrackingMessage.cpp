/*
 * Turns a batch into the JSON tree that is posted, letting each event write its own object.
 */
#include "game/sdk/tracking/TrackingMessage.h"

#include <nlohmann/json.hpp>

namespace Kavora::SDK {

nlohmann::ordered_json TrackingMessage::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["bundleId"] = bundleId;
    json["country"] = country;
    json["device"] = device;
    json["platform"] = platform;
    json["kvUid"] = kvUid;
    json["osVersion"] = osVersion;
    json["kvSdkVersion"] = kvSdkVersion;
    // Made as an array from the start, so a batch without events gives [] and not null.
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const TrackingEvent& event : subMessages) {
        events.push_back(event.ToJson());
    }
    json["subMessages"] = std::move(events);
    return json;
}

}  // namespace Kavora::SDK
