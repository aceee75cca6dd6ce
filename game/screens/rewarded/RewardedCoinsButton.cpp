#include "game/screens/rewarded/RewardedCoinsButton.h"

#include <string>

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/level-flow/PlayerWallet.h"

namespace UI {

void RewardedCoinsButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<RewardedCoinsButton, Detail::RewardedVideoButton>("RewardedCoinsButton")
        .Field("amountText", &RewardedCoinsButton::amountText)
        .Field("rewardAmount", &RewardedCoinsButton::rewardAmount)
        .Injected("playerWallet", &RewardedCoinsButton::playerWallet)
        .Method("OnRewardedVideoCompleted", &RewardedCoinsButton::OnRewardedVideoCompleted);
}

void RewardedCoinsButton::OnStart() {
    Detail::RewardedVideoButton::OnStart();
    if (Engine::TextLabel* text = amountText.Get()) {
        text->SetText(std::to_string(rewardAmount));
    }
}

void RewardedCoinsButton::OnRewardedVideoCompleted(bool success) {
    if (!success) {
        return;
    }
    if (Economy::PlayerWallet* wallet = playerWallet.Get()) {
        wallet->AddCoins(rewardAmount);
    }
}

}  // namespace UI
