#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"
#include "game/screens/rewarded/RewardedVideoButton.h"

namespace Economy {
class PlayerWallet;
}

namespace UI {

// Pays rewardAmount coins after each completed rewarded video (at every press in debug mode),
// as often as videos are ready, and shows the amount in amountText.
class RewardedCoinsButton : public Detail::RewardedVideoButton {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::int32_t kDefaultRewardAmount = 200;

    Engine::Handle<Engine::TextLabel> amountText;
    std::int32_t rewardAmount = kDefaultRewardAmount;
    Engine::Handle<Economy::PlayerWallet> playerWallet;

    void OnRewardedVideoCompleted(bool success);

protected:
    void OnStart() override;
    void GiveWithoutVideo() override { OnRewardedVideoCompleted(true); }
    Kavora::AdCallback<bool> OutcomeCallback() override {
        return {*this, &RewardedCoinsButton::OnRewardedVideoCompleted};
    }
};

}  // namespace UI
