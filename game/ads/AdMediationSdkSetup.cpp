/*
 * Hooks the SDK's report first, then either relays it at once, when the SDK is already
 * initialised, or starts the SDK, so even a report raised from within Initialize reaches
 * onInitialized.
 */
#include "game/ads/AdMediationSdkSetup.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/platform/Platform.h"

namespace Kavora {

void AdMediationSdkSetup::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<AdMediationSdkSetup, Engine::Component>("AdMediationSdkSetup")
        .Field("onInitialized", &AdMediationSdkSetup::onInitialized)
        .Method("SetUp", &AdMediationSdkSetup::SetUp);
}

void AdMediationSdkSetup::SetUp() {
    if (setUp_) {
        return;
    }
    // Set before the rest, so a listener that calls SetUp again cannot subscribe twice.
    setUp_ = true;
    Engine::AdMediationSdk& sdk = Engine::Platform::Of(GetWorld()).Ads();
    sdk.OnInitialized.Subscribe(this, &AdMediationSdkSetup::OnSdkInitialized);
    if (sdk.IsInitialized()) {
        OnSdkInitialized();
        return;
    }
    sdk.Initialize();
}

void AdMediationSdkSetup::OnSdkInitialized() {
    onInitialized.Invoke();
}

}  // namespace Kavora
