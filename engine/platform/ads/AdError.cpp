#include "engine/platform/ads/AdError.h"

namespace Engine {

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return "noFill";
        case AdErrorCode::NetworkError:
            return "networkError";
        case AdErrorCode::NotInitialized:
            return "notInitialized";
        case AdErrorCode::NotReady:
            return "notReady";
        case AdErrorCode::PlaybackError:
            return "playbackError";
        case AdErrorCode::Internal:
            return "internal";
    }
    return "internal";
}

}  // namespace Engine
