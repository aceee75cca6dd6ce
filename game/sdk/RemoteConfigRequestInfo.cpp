/*
 * Builds the request body; buildNumber goes in as an integer, and an empty kvUid is written, not
 * left out.
 */
#include "game/sdk/RemoteConfigRequestInfo.h"

#include <nlohmann/json.hpp>

namespace Kavora {

nlohmann::ordered_json RemoteConfigRequestInfo::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["bundleId"] = bundleId;
    json["kvUid"] = kvUid;
    json["platform"] = platform;
    json["buildNumber"] = buildNumber;
    return json;
}

}  // namespace Kavora
