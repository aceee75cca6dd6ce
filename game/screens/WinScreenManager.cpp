#include "game/screens/WinScreenManager.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "game/ads/AdMediation.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/screens/ActionButton.h"

namespace UI {
namespace {

// Without a game application (a level opened on its own) debug mode is off.
bool IsDebugMode() {
    const GameApplication* app = GameApplication::Instance();
    return app != nullptr && app->IsDebugMode();
}

bool IsSkipEndLevelAds() {
    const GameApplication* app = GameApplication::Instance();
    return app != nullptr && app->IsSkipEndLevelAds();
}

void SetInteractable(const Engine::Handle<ActionButton>& button, bool value) {
    if (ActionButton* control = button.Get()) {
        control->SetInteractable(value);
    }
}

}  // namespace

void WinScreenManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<WinScreenManager, Engine::Component>("WinScreenManager")
        .Field("rewardedButton", &WinScreenManager::rewardedButton)
        .Field("nextButton", &WinScreenManager::nextButton)
        .Injected("playerWallet", &WinScreenManager::playerWallet)
        .Injected("sceneManager", &WinScreenManager::sceneManager)
        .Method("OnRewardedVideoStatusChanged", &WinScreenManager::OnRewardedVideoStatusChanged)
        .Method("OnRewardedVideoCompleted", &WinScreenManager::OnRewardedVideoCompleted)
        .Method("NextLevel", &WinScreenManager::NextLevel);
}

void WinScreenManager::OnStart() {
    hasRegisteredRewardLoaded = false;
    hasGivenReward = false;
    if (IsDebugMode()) {
        SetRewardedInteractable(true);
    } else if (Kavora::AdMediation* ads = Kavora::AdMediation::Instance()) {
        // The callback reports changes, so the present readiness has to be read once here.
        SetRewardedInteractable(ads->IsRewardedVideoReady());
        ads->RegisterRewardedStatusChangedCallback({*this, &WinScreenManager::OnRewardedVideoStatusChanged});
        // Remembered because the debug and no-ads branches register nothing, and OnDestroying must
        // undo just what was done.
        hasRegisteredRewardLoaded = true;
    } else {
        SetRewardedInteractable(true);
    }
    if (ActionButton* button = rewardedButton.Get()) {
        button->OnButtonSubmitted.Subscribe(this, &WinScreenManager::HandleRewarded);
    }
    if (ActionButton* button = nextButton.Get()) {
        button->OnButtonSubmitted.Subscribe(this, &WinScreenManager::HandlePressed);
    }
}

void WinScreenManager::OnDestroying() {
    if (!hasRegisteredRewardLoaded) {
        return;
    }
    hasRegisteredRewardLoaded = false;
    if (Kavora::AdMediation* ads = Kavora::AdMediation::Instance()) {
        // Names the same object and method as the registration in OnStart, which is how the entry
        // is identified.
        ads->UnRegisterRewardedStatusChangedCallback(
            {*this, &WinScreenManager::OnRewardedVideoStatusChanged});
    }
}

void WinScreenManager::OnRewardedVideoStatusChanged() {
    // Once the reward is given the buttons are locked, and a video becoming ready during the leave
    // delay must not switch this one on again.
    if (hasGivenReward) {
        return;
    }
    if (const Kavora::AdMediation* ads = Kavora::AdMediation::Instance()) {
        SetRewardedInteractable(ads->IsRewardedVideoReady());
    }
}

void WinScreenManager::HandlePressed(ActionButton& /*button*/) {
    if (hasGivenReward) {
        return;
    }
    Reward(normalCoinsReward, true);
}

void WinScreenManager::HandleRewarded(ActionButton& /*button*/) {
    if (hasGivenReward) {
        return;
    }
    // Debug mode pays the video reward at once, 3 * 100 = 300 coins, without asking for an ad.
    if (IsDebugMode()) {
        Reward(kVideoRewardFactor * normalCoinsReward, false);
        return;
    }
    Kavora::AdMediation* ads = Kavora::AdMediation::Instance();
    if (ads == nullptr) {
        return;  // no advertisement to watch
    }
    const bool ready = ads->IsRewardedVideoReady();
    // Locks the button while the video is requested, so a second press cannot ask for another.
    // After a failed or unready video it stays locked until a status change reports one ready.
    SetRewardedInteractable(false);
    if (ready) {
        ads->ShowRewardedVideo({*this, &WinScreenManager::OnRewardedVideoCompleted});
    }
}

void WinScreenManager::OnRewardedVideoCompleted(bool success) {
    // The continue button may have paid while the video was on screen: one reward per screen.
    if (!success || hasGivenReward) {
        return;
    }
    Reward(kVideoRewardFactor * normalCoinsReward, false);
}

void WinScreenManager::Reward(std::int32_t coins, bool showInterstitial) {
    // Set before the task starts, so the guards in the handlers hold during the whole payment and
    // leave delay.
    hasGivenReward = true;
    StartTask(GiveReward(coins, showInterstitial));
}

Engine::Task WinScreenManager::GiveReward(std::int32_t coinsToGive, bool showInterstitial) {
    SetInteractable(rewardedButton, false);
    SetInteractable(nextButton, false);
    if (Economy::PlayerWallet* wallet = playerWallet.Get()) {
        // Paid before the wait, so the new balance can be seen on this screen before the scene
        // changes.
        wallet->AddCoins(coinsToGive);
    }
    co_await Engine::Delay(kLeaveDelay);
    // Read after the delay, so the debug and skip settings that count are those in force on
    // leaving.
    if (showInterstitial && !IsDebugMode() && !IsSkipEndLevelAds()) {
        if (Kavora::AdMediation* ads = Kavora::AdMediation::Instance()) {
            // The closed callback runs at once when no interstitial can be shown.
            ads->ShowInterstitial({*this, &WinScreenManager::NextLevel});
            // The closed callback now owns the move to the next level; falling through would call
            // NextLevel a second time.
            co_return;
        }
    }
    NextLevel();
}

void WinScreenManager::NextLevel() {
    if (GameSceneManager* scenes = sceneManager.Get()) {
        scenes->LoadCurrentLevel();
    }
}

void WinScreenManager::SetRewardedInteractable(bool value) {
    SetInteractable(rewardedButton, value);
}

}  // namespace UI
