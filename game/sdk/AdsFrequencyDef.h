#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

// The advertisement timings of the remote configuration, in whole seconds (what each one governs
// is the ad orchestration's business). Member names are the wire names of its JSON and binary forms.
struct AdsFrequencyDef {
    std::int32_t DelayLoadBanner = 0;
    std::int32_t DelayLoadRV = 0;
    std::int32_t DelayLoadInt = 30;
    std::int32_t Interstitial = 90;
    std::int32_t RetryTime = 10;
    std::int32_t WaitingTime = 10;
    std::int32_t NumOfRetry = 3;
    std::int32_t RetryTimeRV = 5;

    nlohmann::ordered_json ToJson() const;
    // Members missing from the object keep the defaults above; throws JsonError for a member of
    // the wrong type or a value that is not an object.
    static AdsFrequencyDef FromJson(const nlohmann::ordered_json& json);

    bool operator==(const AdsFrequencyDef&) const = default;
};
