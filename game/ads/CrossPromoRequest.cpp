/*
 * Turns the request's strings into a JSON object; the ordered type keeps members as inserted,
 * unsorted.
 */
#include "game/ads/CrossPromoRequest.h"

#include <nlohmann/json.hpp>

namespace Kavora {

nlohmann::ordered_json CrossPromoRequest::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["kvUid"] = kvUid;
    json["platform"] = platform;
    json["bundleId"] = bundleId;
    return json;
}

}  // namespace Kavora
