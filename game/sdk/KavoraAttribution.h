#pragma once

#include <string>
#include <string_view>

#include "engine/platform/AttributionApiKey.h"
#include "engine/platform/AttributionSdk.h"
#include "game/sdk/singletons/SingletonPersistentAutoCreate.h"

namespace Kavora {

// The thin wrapper around the install-attribution SDK: an attribution session starts when the
// game starts and each time it returns to the foreground (when the device is online), and once
// per run the SDK is asked to subscribe itself to the ad mediation SDK's impression reports, so
// that ad revenue reaches the attribution service without further code. It makes no backend
// request of its own. Found or made on first access and kept across scenes; the splash scene calls
// Init before anything else.
//
// The API key is the build's (Engine::AttributionApiKey::FromBuild); it is never logged.
class KavoraAttribution final : public Utilities::SingletonPersistentAutoCreate<KavoraAttribution> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view kShortName = "KavoraAttribution";

    // Online: ConnectAttribution, then SubscribeAdImpressions. Offline: nothing.
    void Init();
    // The attribution SDK's shared instance for this application's key.
    Engine::AttributionSdk::Instance& getAttributionInstance() const;
    // Starts (connects) an attribution session.
    void ConnectAttribution();
    // Once per run: asks the SDK to subscribe to the ad mediation SDK's impression reports.
    void SubscribeAdImpressions();

    bool IsSubscribed() const { return isSubscribed_; }

protected:
    // Back in the foreground and online: a new session. Going to the background does nothing.
    void OnAppPaused(bool paused) override;

private:
    const std::string attributionApiKey_ = Engine::AttributionApiKey::FromBuild();
    bool isSubscribed_ = false;
};

}  // namespace Kavora
