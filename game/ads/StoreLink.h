#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kavora {

// The store page of a promoted game. Both parts come from the backend, so each is checked before
// it goes into the URL: no answer can make the link point anywhere but a store page.
class StoreLink {
public:
    StoreLink() = delete;

    // "market://details?id={bundleId}", with "&referrer=campaign_id%253D{campaignId}" when there is
    // a usable campaign id (%253D is the equals sign percent-encoded twice, written as it is).
    // None when the bundle id is not a package name.
    static std::optional<std::string> StoreUrl(std::string_view bundleId, std::string_view campaignId);

    // An application package name: two or more segments separated by ".", each a letter followed
    // by letters, digits and "_", at most 255 characters in all.
    static bool IsPackageName(std::string_view bundleId);
    // Letters, digits, ".", "_" and "-" only, and not empty.
    static bool IsCampaignId(std::string_view campaignId);
};

}  // namespace Kavora
