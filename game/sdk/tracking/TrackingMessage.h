#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/sdk/tracking/TrackingEvent.h"

namespace Kavora::SDK {

// The body of one batch of events: the device facts the backend files them under, then the
// events, oldest first. Members are sent in this order.
struct TrackingMessage {
    std::string bundleId;
    std::string country;
    std::string device;
    std::string platform;
    std::string kvUid;
    std::string osVersion;
    std::string kvSdkVersion;
    std::vector<TrackingEvent> subMessages;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace Kavora::SDK
