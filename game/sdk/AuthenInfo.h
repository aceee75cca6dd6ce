#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Kavora {

// The body of the device authentication request: the device facts the backend keys its user id
// by. Every member is a string, sent in this order.
struct AuthenInfo {
    std::string advertisingId;  // "" when ad tracking is limited
    std::string developerDeviceId;
    std::string bundleId;
    std::string platform;
    std::string country;
    std::string device;
    std::string osVersion;
    std::string kvUid;  // the id already known, "" on a first authentication
    std::string facebookId;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace Kavora
