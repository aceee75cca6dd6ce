#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"

class GameSceneManager;

namespace Economy {
class PlayerWallet;
}

namespace UI {

class ActionButton;

// The panel a level scene shows once the level is won. The continue button pays the normal
// reward, may show an interstitial and loads the next level; the video button pays three times
// as much after a rewarded video and loads the next level without an interstitial. Exactly one
// reward is paid per win screen. The level's win sequence has already advanced the progression,
// so loading the current level loads the one after the level just won.
//
// The game application and the ad orchestration may be absent (a level scene opened on its own):
// then debug mode and the interstitial switch count as off, and there is no advertisement.
class WinScreenManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<ActionButton> rewardedButton;
    Engine::Handle<ActionButton> nextButton;
    Engine::Handle<Economy::PlayerWallet> playerWallet;
    Engine::Handle<GameSceneManager> sceneManager;

    // Coins of the continue button; the video pays three times as much.
    static constexpr std::int32_t kNormalCoinsReward = 100;
    static constexpr std::int32_t kVideoRewardFactor = 3;
    // Game time between paying and leaving.
    static constexpr double kLeaveDelay = 1.5;

    void HandlePressed(ActionButton& button);
    void HandleRewarded(ActionButton& button);
    void OnRewardedVideoStatusChanged();
    void OnRewardedVideoCompleted(bool success);
    Engine::Task GiveReward(std::int32_t coinsToGive, bool showInterstitial = false);
    void NextLevel();

    bool HasGivenReward() const { return hasGivenReward; }

protected:
    void OnStart() override;
    void OnDestroying() override;

private:
    void SetRewardedInteractable(bool value);
    // Marks the reward as given and starts paying it; the one way a reward is paid.
    void Reward(std::int32_t coins, bool showInterstitial);

    std::int32_t normalCoinsReward = kNormalCoinsReward;
    bool hasRegisteredRewardLoaded = false;
    bool hasGivenReward = false;
};

}  // namespace UI
