#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Kavora {

// The body of the push-token registration: the device's push token and who it belongs to. Every
// member is a string, sent in this order.
struct PushRegisterParams {
    static constexpr const char* kPlatform = "FCM";

    std::string token;
    std::string platform = kPlatform;  // the messaging service the token is of
    std::string kvUid;                 // "" when the device has no backend user id
    std::string bundleId;              // the application's package identifier
    std::string country;               // the device's country code, as DeviceInfo has it

    nlohmann::ordered_json ToJson() const;
};

}  // namespace Kavora
