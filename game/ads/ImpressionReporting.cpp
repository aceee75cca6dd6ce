/*
 * Turns one impression notification into up to two reports through the TrackingManager. Report
 * first looks up the format by ad unit id, advances that format's counter through the reference in
 * its Format entry and sends its event; then, if the data is not empty, it posts the record built
 * by MakeRecord, whether or not a format matched. No state is kept here: counters and timers
 * belong to the caller, and `steadyNow` has to come from the same steady clock as the request
 * timers. Without a TrackingManager nothing is sent and no counter moves.
 */
#include "game/ads/ImpressionReporting.h"

#include <cmath>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/platform/ads/AdImpressionData.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/Logger.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace Kavora {
namespace {

// Changes just the ASCII letters A to Z, without asking the locale: "US" becomes "us", while other
// bytes pass through unchanged.
std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

void ImpressionReporting::Report(const std::string& adUnitId, const Engine::AdImpressionData& data,
                                 std::span<const Format> formats, double steadyNow) {
    SDK::TrackingManager* tracking = SDK::TrackingManager::Instance();
    if (tracking == nullptr) {
        Logger::Error("An ad impression cannot be reported: there is no TrackingManager");
        return;
    }
    if (!adUnitId.empty()) {
        for (const Format& format : formats) {
            if (format.firstAdUnit == adUnitId) {
                // Post-increment: the event carries the count before this impression, so with a
                // count of 0 the level is "0" and the counter is left at 1.
                const std::int32_t before = format.count++;
                tracking->SendEvent(format.eventName, ElapsedSeconds(format.requestTimer, steadyNow),
                                    std::to_string(before));
                break;
            }
        }
    }
    if (data.IsEmpty()) {
        return;
    }
    tracking->SendImpressionData(MakeRecord(adUnitId, data));
}

std::string ImpressionReporting::ElapsedSeconds(double from, double now) {
    const double elapsed = now - from;
    // Steady time never runs back; a timer past `now` (or not a number) counts as no time.
    if (!std::isfinite(elapsed) || elapsed <= 0.0) {
        return "0";
    }
    return std::to_string(static_cast<std::int64_t>(std::floor(elapsed)));
}

SDK::TrackingImpressionEvent ImpressionReporting::MakeRecord(const std::string& adUnitId,
                                                             const Engine::AdImpressionData& data) {
    const DeviceInfo& device = DeviceInfo::Instance();
    const Engine::World* world = Engine::World::Current();
    SDK::TrackingImpressionEvent record;
    record.adUnitId = adUnitId;
    record.adUnitName = data.adUnitName.value_or("");
    record.adUnit = data.adUnitFormat.value_or("");
    record.currency = data.currency.value_or("");
    record.revenue = data.publisherRevenue.value_or(0.0);
    record.adNetwork = data.networkName.value_or("");
    record.placement = data.networkPlacementId.value_or("");
    record.adgroupPriority = data.adGroupPriority.value_or(-1);
    record.country = LowerCase(data.country.value_or(""));
    record.precision = data.precision.value_or("");
    record.impressions = 1;
    record.date = "";
    record.timestamp = static_cast<double>(Utils::GetTimeStamp());
    record.advertisingId = device.AdvertisingID();
    record.advertisingIdType = "";
    record.userId = device.KVUID();
    record.mediation = std::string(kMediation);
    record.platform = std::string(kPlatform);
    // There may be no current world; the bundle id is then empty and the record is still posted.
    record.bundleId = world != nullptr ? world->Identity().packageId : std::string();
    return record;
}

}  // namespace Kavora
