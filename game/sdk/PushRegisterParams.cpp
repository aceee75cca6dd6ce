/*
 * Builds the body as an ordered object, so the order of these assignments is the order of the JSON
 * members.
 */
#include "game/sdk/PushRegisterParams.h"

#include <nlohmann/json.hpp>

namespace Kavora {

nlohmann::ordered_json PushRegisterParams::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["token"] = token;
    json["platform"] = platform;
    json["kvUid"] = kvUid;
    json["bundleId"] = bundleId;
    json["country"] = country;
    return json;
}

}  // namespace Kavora
