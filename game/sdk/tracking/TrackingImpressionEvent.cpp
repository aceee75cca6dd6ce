/*
 * Builds one ad impression's revenue record and turns it into a JSON object. The constructor takes
 * over the values as given, with no check or normalising, and ToJson reads them back without
 * changing the record, so it can be called repeatedly.
 */
#include "game/sdk/tracking/TrackingImpressionEvent.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace Kavora::SDK {

// Strings come by value and are moved into place, so a caller passing temporaries pays for no
// copy. Neighbouring parameters share a type: two swapped strings still compile and end up under
// each other's key.
TrackingImpressionEvent::TrackingImpressionEvent(
    std::string newAdUnitId, std::string newAdUnitName, std::string newAdUnit, std::string newCurrency,
    double newRevenue, std::string newAdNetwork, std::string newPlacement, std::int32_t newAdgroupPriority,
    std::string newCountry, std::string newPrecision, std::int32_t newImpressions, std::string newDate,
    double newTimestamp, std::string newAdvertisingId, std::string newAdvertisingIdType,
    std::string newUserId, std::string newMediation, std::string newPlatform, std::string newBundleId)
    : adUnitId(std::move(newAdUnitId)),
      adUnitName(std::move(newAdUnitName)),
      adUnit(std::move(newAdUnit)),
      currency(std::move(newCurrency)),
      revenue(newRevenue),
      adNetwork(std::move(newAdNetwork)),
      placement(std::move(newPlacement)),
      adgroupPriority(newAdgroupPriority),
      country(std::move(newCountry)),
      precision(std::move(newPrecision)),
      impressions(newImpressions),
      date(std::move(newDate)),
      timestamp(newTimestamp),
      advertisingId(std::move(newAdvertisingId)),
      advertisingIdType(std::move(newAdvertisingIdType)),
      userId(std::move(newUserId)),
      mediation(std::move(newMediation)),
      platform(std::move(newPlatform)),
      bundleId(std::move(newBundleId)) {}

// The ordered variant keeps insertion order, where plain nlohmann::json would sort the keys. Unset
// fields are written too: a default record gives "" for userId, -1 for adgroupPriority and 1 for
// impressions.
nlohmann::ordered_json TrackingImpressionEvent::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["adUnitId"] = adUnitId;
    json["adUnitName"] = adUnitName;
    json["adUnit"] = adUnit;
    json["currency"] = currency;
    // When dumped, a double keeps its fraction, so 0 becomes 0.0; NaN or infinity becomes null.
    json["revenue"] = revenue;
    json["adNetwork"] = adNetwork;
    json["placement"] = placement;
    json["adgroupPriority"] = adgroupPriority;
    json["country"] = country;
    json["precision"] = precision;
    json["impressions"] = impressions;
    json["date"] = date;
    json["timestamp"] = timestamp;
    json["advertisingId"] = advertisingId;
    json["advertisingIdType"] = advertisingIdType;
    json["userId"] = userId;
    json["mediation"] = mediation;
    json["platform"] = platform;
    json["bundleId"] = bundleId;
    return json;
}

}  // namespace Kavora::SDK
