#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Kavora {

// The body of the cross-promotion fetch: who asks. Every member is a string, sent in this order.
struct CrossPromoRequest {
    std::string kvUid;  // "" while the device has no backend user id
    std::string platform;
    std::string bundleId;  // this application's package identifier

    nlohmann::ordered_json ToJson() const;
};

}  // namespace Kavora
