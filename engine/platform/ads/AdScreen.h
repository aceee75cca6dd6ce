#pragma once

#include <optional>
#include <string>

#include "engine/platform/ads/AdFormat.h"
#include "engine/platform/ads/AdRequestOptions.h"

namespace Engine {

// A full-screen ad (an interstitial or a rewarded video) on screen, as a back end draws it.
struct FullScreenAd {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double length = 0.0;     // seconds the ad plays
    double remaining = 0.0;  // seconds until it has played to its end (0 once it has)
    bool closable = false;   // a close click is taken now
    bool rewarded = false;   // a rewarded video watched to its end: the reward was granted
};

// A banner on screen.
struct ShownBanner {
    std::string adUnitId;
    BannerPosition position = BannerPosition::BottomCenter;
    AdSize size;
};

// The ads of an SDK stand-in that has no screen of its own, for the platform back end to draw
// and to pass the player's clicks to (the phones' SDKs draw their own ads and have none). Main
// thread only.
class AdScreen {
public:
    virtual ~AdScreen() = default;

    // A back end that draws the ads says so: the player then closes each full-screen ad. Without
    // one (headless), a full-screen ad closes itself once it has played to its end.
    virtual void SetDrawnByBackEnd(bool drawn) = 0;

    virtual std::optional<FullScreenAd> FullScreenAdShown() const = 0;
    // The player's close click; ignored while the ad is not closable. Closing a rewarded video
    // before its end forfeits the reward.
    virtual void CloseFullScreenAd() = 0;
    virtual void ClickFullScreenAd() = 0;

    virtual std::optional<ShownBanner> BannerShown() const = 0;
    virtual void ClickBanner() = 0;
};

}  // namespace Engine
