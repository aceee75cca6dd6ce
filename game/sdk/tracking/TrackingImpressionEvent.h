#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Kavora::SDK {

// The revenue record of one ad impression, posted to the backend's impression endpoint. Fields
// are sent in this order, named as they are.
struct TrackingImpressionEvent {
    std::string adUnitId;
    std::string adUnitName;
    std::string adUnit;  // the SDK's name of the ad format
    std::string currency;
    double revenue = 0.0;  // 0 when the SDK gave none
    std::string adNetwork;
    std::string placement;
    std::int32_t adgroupPriority = -1;  // -1 when the SDK gave none
    std::string country;                // lower case
    std::string precision;
    std::int32_t impressions = 1;
    std::string date;
    double timestamp = 0.0;  // milliseconds since 1970-01-01 UTC
    std::string advertisingId;
    std::string advertisingIdType;
    std::string userId;     // the device's backend id; "" while unknown
    std::string mediation;  // the ad mediation platform's identifier
    std::string platform;
    std::string bundleId;

    TrackingImpressionEvent() = default;
    TrackingImpressionEvent(std::string newAdUnitId, std::string newAdUnitName, std::string newAdUnit,
                            std::string newCurrency, double newRevenue, std::string newAdNetwork,
                            std::string newPlacement, std::int32_t newAdgroupPriority, std::string newCountry,
                            std::string newPrecision, std::int32_t newImpressions, std::string newDate,
                            double newTimestamp, std::string newAdvertisingId,
                            std::string newAdvertisingIdType, std::string newUserId, std::string newMediation,
                            std::string newPlatform, std::string newBundleId);

    nlohmann::ordered_json ToJson() const;

    bool operator==(const TrackingImpressionEvent&) const = default;
};

}  // namespace Kavora::SDK
