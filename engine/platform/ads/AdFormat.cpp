#include "engine/platform/ads/AdFormat.h"

namespace Engine {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::RewardedVideo:
            return "Rewarded Video";
    }
    return "Unknown";
}

}  // namespace Engine
