/*
 * Builds the authentication body as an insertion-ordered JSON object; an empty member is still
 * written as "", so the same nine keys go out in each request.
 */
#include "game/sdk/AuthenInfo.h"

#include <nlohmann/json.hpp>

namespace Kavora {

nlohmann::ordered_json AuthenInfo::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["advertisingId"] = advertisingId;
    json["developerDeviceId"] = developerDeviceId;
    json["bundleId"] = bundleId;
    json["platform"] = platform;
    json["country"] = country;
    json["device"] = device;
    json["osVersion"] = osVersion;
    json["kvUid"] = kvUid;
    json["facebookId"] = facebookId;
    return json;
}

}  // namespace Kavora
