/*
 * Starts attribution sessions and requests the ad impression subscription through one shared SDK
 * instance, looked up by API key at each use. Init does both when online; OnAppPaused repeats only
 * the connection on return to the foreground.
 */
#include "game/sdk/KavoraAttribution.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "game/sdk/KavoraSDK.h"

namespace Kavora {

void KavoraAttribution::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<KavoraAttribution, Engine::Component>("KavoraAttribution")
        .Method("Init", &KavoraAttribution::Init)
        .Method("ConnectAttribution", &KavoraAttribution::ConnectAttribution)
        .Method("SubscribeAdImpressions", &KavoraAttribution::SubscribeAdImpressions);
}

void KavoraAttribution::Init() {
    if (!KavoraSDK::IsInternetConnected()) {
        return;
    }
    ConnectAttribution();
    SubscribeAdImpressions();
}

Engine::AttributionSdk::Instance& KavoraAttribution::getAttributionInstance() const {
    return Engine::Platform::Of(GetWorld()).Attribution().SharedInstance(attributionApiKey_);
}

void KavoraAttribution::ConnectAttribution() {
    getAttributionInstance().Connect();
}

void KavoraAttribution::SubscribeAdImpressions() {
    if (isSubscribed_) {
        return;
    }
    // Set before the request, so a second call returns early even if it comes while the first is
    // still running.
    isSubscribed_ = true;
    getAttributionInstance().SubscribeAdImpressions();
}

void KavoraAttribution::OnAppPaused(bool paused) {
    if (!paused && KavoraSDK::IsInternetConnected()) {
        ConnectAttribution();
    }
}

}  // namespace Kavora
