#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// What the ad mediation SDK reports about one ad impression. Every field may be absent: a
// missing record arrives as one with every field absent (IsEmpty).
struct AdImpressionData {
    std::optional<std::string> adUnitName;
    std::optional<std::string> adUnitFormat;  // the SDK's name of the format (AdFormatName)
    std::optional<std::string> currency;
    std::optional<double> publisherRevenue;
    std::optional<std::int32_t> adGroupPriority;
    std::optional<std::string> country;    // as the SDK reports it (an upper-case code, usually)
    std::optional<std::string> precision;  // how exact the revenue figure is ("estimated", ...)
    std::optional<std::string> networkName;
    std::optional<std::string> networkPlacementId;
    std::optional<std::string> appVersion;
    std::optional<std::string> adUnitId;
    std::optional<std::string> impressionId;
    std::optional<std::string> adGroupId;
    std::optional<std::string> adGroupName;
    std::optional<std::string> adGroupType;
    std::optional<std::string> jsonRepresentation;  // the SDK's own JSON text of the record

    bool IsEmpty() const;

    friend bool operator==(const AdImpressionData&, const AdImpressionData&) = default;
};

}  // namespace Engine
