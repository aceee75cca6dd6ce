#pragma once

#include "engine/core/Handle.h"
#include "game/screens/rewarded/RewardedVideoButton.h"

class GameSceneManager;
class ProgressionManager;
struct GameSceneInfo;

namespace Backend {
class AnalyticsManager;
}

namespace UI {

// Skips the level after a completed rewarded video (at once in debug mode): the skip is reported,
// the level counts as completed exactly as if it had been won, and the next level's scene is
// loaded, without an interstitial.
//
// A skip acts only while the level the scene was set up with (the record bound into its context)
// is still the current one. Once the win sequence has advanced the play position, a press, a
// video's late reward or a second skip in the same frame does nothing, so no level is recorded as
// completed without being played. Without a bound record the button does nothing.
class SkipLevelButton : public Detail::RewardedVideoButton {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<ProgressionManager> progressionManager;
    Engine::Handle<GameSceneManager> sceneManager;
    Engine::Handle<Backend::AnalyticsManager> analyticsManager;
    // The scene's own level record (the level scene's context binds it).
    GameSceneInfo* sceneInfo = nullptr;

    void OnEndRewardedVideo(bool success);
    void NextLevel();

protected:
    void OnStart() override;
    void GiveWithoutVideo() override { NextLevel(); }
    Kavora::AdCallback<bool> OutcomeCallback() override {
        return {*this, &SkipLevelButton::OnEndRewardedVideo};
    }

private:
    // The scene's record is still the level to play now.
    bool PlaysTheCurrentLevel() const;
};

}  // namespace UI
