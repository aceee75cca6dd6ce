/*
 * Lets the ad components register themselves with the type registry. BeginModule is asked first,
 * and when it answers false none of them registers, which lets a repeated call pass without
 * effect.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/ads/AdMediation.h"
#include "game/ads/AdMediationSdkSetup.h"
#include "game/ads/CrossPromo.h"
#include "game/ads/CrossPromoButton.h"
#include "game/ads/NativeAdPanel.h"

void RegisterAdsTypes(Engine::TypeRegistry& registry) {
    if (!registry.BeginModule("game/ads")) {
        return;
    }
    Kavora::AdMediation::RegisterType(registry);
    Kavora::AdMediationSdkSetup::RegisterType(registry);
    Kavora::NativeAdPanel::RegisterType(registry);
    Kavora::CrossPromo::RegisterType(registry);
    Kavora::CrossPromoButton::RegisterType(registry);
}
