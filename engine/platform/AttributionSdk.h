#pragma once

#include <string_view>

namespace Engine {

// The install-attribution SDK (the phone's SDK, the desktop stand-in, a test's double): a shared
// instance per API key, which starts attribution sessions and can subscribe itself to the ad
// mediation SDK's impression reports, so that ad revenue reaches the attribution service with no
// further code in the game. Main thread only.
class AttributionSdk {
public:
    class Instance {
    public:
        virtual ~Instance() = default;
        // Starts (connects) an attribution session.
        virtual void Connect() = 0;
        // Asks the SDK to subscribe to the ad mediation SDK's impression reports.
        virtual void SubscribeAdImpressions() = 0;
    };

    virtual ~AttributionSdk() = default;

    // The shared instance for the key: the same one for the same key, as long as the SDK lives.
    virtual Instance& SharedInstance(std::string_view apiKey) = 0;
};

}  // namespace Engine
