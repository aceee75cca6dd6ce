#include "game/screens/rewarded/RewardedVideoButton.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/ads/AdMediation.h"
#include "game/level-flow/GameApplication.h"

namespace UI::Detail {

void RewardedVideoButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<RewardedVideoButton, ButtonBase>("RewardedVideoButton")
        .Method("OnRewardedVideoStatusChanged", &RewardedVideoButton::OnRewardedVideoStatusChanged);
}

bool RewardedVideoButton::IsDebugMode() {
    const GameApplication* app = GameApplication::Instance();
    return app != nullptr && app->IsDebugMode();
}

void RewardedVideoButton::OnStart() {
    ButtonBase::OnStart();
    hasRegisteredRewardLoaded = false;
    Kavora::AdMediation* ads = Kavora::AdMediation::Instance();
    if (IsDebugMode() || ads == nullptr) {
        SetInteractable(true);
        return;
    }
    SetInteractable(ads->IsRewardedVideoReady());
    ads->RegisterRewardedStatusChangedCallback({*this, &RewardedVideoButton::OnRewardedVideoStatusChanged});
    hasRegisteredRewardLoaded = true;
}

void RewardedVideoButton::OnDestroying() {
    ButtonBase::OnDestroying();
    if (!hasRegisteredRewardLoaded) {
        return;
    }
    hasRegisteredRewardLoaded = false;
    if (Kavora::AdMediation* ads = Kavora::AdMediation::Instance()) {
        ads->UnRegisterRewardedStatusChangedCallback(
            {*this, &RewardedVideoButton::OnRewardedVideoStatusChanged});
    }
}

void RewardedVideoButton::OnRewardedVideoStatusChanged() {
    if (const Kavora::AdMediation* ads = Kavora::AdMediation::Instance()) {
        SetInteractable(ads->IsRewardedVideoReady());
    }
}

void RewardedVideoButton::OnSubmit() {
    if (IsDebugMode()) {
        GiveWithoutVideo();
        return;
    }
    Kavora::AdMediation* ads = Kavora::AdMediation::Instance();
    if (ads == nullptr) {
        return;
    }
    const bool ready = ads->IsRewardedVideoReady();
    SetInteractable(false);
    if (ready) {
        ads->ShowRewardedVideo(OutcomeCallback());
    }
}

}  // namespace UI::Detail
