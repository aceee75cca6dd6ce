#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Why the ad mediation SDK could not load or play an ad.
enum class AdErrorCode {
    NoFill,          // no network had an ad for the request
    NetworkError,    // the device is offline or the network failed
    NotInitialized,  // the request came before the SDK finished its initialisation
    NotReady,        // a show asked for an ad that is not loaded
    PlaybackError,   // a loaded ad could not be played
    Internal         // anything else (an ad unit without plug-in, a wrong format...)
};

// The code's name as the SDK writes it ("noFill", "networkError", ...).
std::string_view AdErrorCodeName(AdErrorCode code);

// What a failure notification carries: the code and the SDK's text for the player-free log.
struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
};

}  // namespace Engine
