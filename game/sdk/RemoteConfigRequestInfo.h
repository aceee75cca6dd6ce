#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Kavora {

// The body of the configuration request: which application, device and build asks for its
// configuration file. Sent in this order; the build number as a JSON integer.
struct RemoteConfigRequestInfo {
    std::string bundleId;
    std::string kvUid;  // "" while the device has no backend id yet
    std::string platform;
    std::int32_t buildNumber = 0;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace Kavora
