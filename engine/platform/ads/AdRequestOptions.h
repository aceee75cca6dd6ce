#pragma once

#include <map>
#include <optional>
#include <string>

namespace Engine {

// Where on the screen a banner sits.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

// The largest banner the request accepts, in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Targeting keywords of a request: general ones and those that carry personal data (sent only
// with the user's consent). Both are comma-separated "key:value" lists; "" sends none.
struct AdKeywords {
    std::string keywords;
    std::string userDataKeywords;

    friend bool operator==(const AdKeywords&, const AdKeywords&) = default;
};

// The optional parts of a rewarded-video request; the default asks without any of them.
struct RewardedVideoOptions {
    std::map<std::string, std::string> mediationSettings;
    AdKeywords keywords;
    struct Location {
        double latitude = 0.0;
        double longitude = 0.0;
        friend bool operator==(const Location&, const Location&) = default;
    };
    std::optional<Location> location;
    std::string customerId;

    friend bool operator==(const RewardedVideoOptions&, const RewardedVideoOptions&) = default;
};

}  // namespace Engine
