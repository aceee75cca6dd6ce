#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/PlatformFwd.h"
#include "game/sdk/tracking/TrackingImpressionEvent.h"

namespace Kavora {

// The body of AdMediation::OnImpressionTrackedEvent, the handler of the ad SDK's impression
// notifications (both channels; the SDK reports each impression on one of them, on the main
// thread, so each is reported once). An impression becomes two reports: the format's analytics
// event, which advances the format's impression counter, and the revenue record posted to the
// backend. AdMediation keeps the counters and request timers; it hands them over per call:
//
//   void AdMediation::OnImpressionTrackedEvent(const std::string& adUnitId,
//                                              const Engine::AdImpressionData& data) {
//       const ImpressionReporting::Format formats[] = {
//           {FirstOf(_bannerAdUnits), banReqTimer, banCount, SDK::EventsDef::IMPRESSION_BANNER}, ...};
//       ImpressionReporting::Report(adUnitId, data, formats, GetWorld().GetTime().SteadyTime());
//   }
class ImpressionReporting {
public:
    // The ad mediation platform's identifier, agreed with the backend (a setting of the build).
    static constexpr std::string_view kMediation = "standin";
    static constexpr std::string_view kPlatform = "android";

    // One ad format as the handler sees it, in the order banner, interstitial, rewarded video.
    struct Format {
        std::string_view firstAdUnit;  // element 0 of the format's ad unit list ("" for none)
        double requestTimer;           // the format's request timer in steady seconds (unset: 0)
        std::int32_t& count;           // the format's impressions so far; advanced here
        std::string_view eventName;    // EventsDef::IMPRESSION_BANNER and so on
    };

    ImpressionReporting() = delete;

    // The ad unit's format is the first whose element 0 equals the id (exactly): its event goes
    // out with the whole seconds since its request timer as value and the impressions
    // before this one as level, and its counter moves. An id of no format (or "") sends no event.
    // Then, unless every field of the data is absent, the revenue record is posted.
    static void Report(const std::string& adUnitId, const Engine::AdImpressionData& data,
                       std::span<const Format> formats, double steadyNow);

    // The whole seconds from `from` to `now` (steady time), as decimal text: 75.6 seconds give
    // "75".
    static std::string ElapsedSeconds(double from, double now);

    // The revenue record of an impression: absent revenue 0, absent priority -1, the country in
    // lower case, the device's advertising and backend ids, the time now.
    static SDK::TrackingImpressionEvent MakeRecord(const std::string& adUnitId,
                                                   const Engine::AdImpressionData& data);
};

}  // namespace Kavora
