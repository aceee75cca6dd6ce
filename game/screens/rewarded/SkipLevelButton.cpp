#include "game/screens/rewarded/SkipLevelButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/AnalyticsManager.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/records/GameSceneInfo.h"

namespace UI {

void SkipLevelButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SkipLevelButton, Detail::RewardedVideoButton>("SkipLevelButton")
        .Injected("progressionManager", &SkipLevelButton::progressionManager)
        .Injected("sceneManager", &SkipLevelButton::sceneManager)
        .Injected("analyticsManager", &SkipLevelButton::analyticsManager)
        .Injected("sceneInfo", &SkipLevelButton::sceneInfo)
        .Method("OnEndRewardedVideo", &SkipLevelButton::OnEndRewardedVideo)
        .Method("NextLevel", &SkipLevelButton::NextLevel);
}

void SkipLevelButton::OnStart() {
    if (sceneInfo == nullptr) {
        Engine::Log::Error("SkipLevelButton has no level record bound into its scene: it cannot skip",
                           Object().Name());
    }
    Detail::RewardedVideoButton::OnStart();
}

void SkipLevelButton::OnEndRewardedVideo(bool success) {
    if (success) {
        NextLevel();
    }
}

bool SkipLevelButton::PlaysTheCurrentLevel() const {
    const ProgressionManager* progression = progressionManager.Get();
    return sceneInfo != nullptr && progression != nullptr &&
           progression->GetCurrentPlayerProgressionSceneInfo() == *sceneInfo;
}

void SkipLevelButton::NextLevel() {
    if (!PlaysTheCurrentLevel()) {
        return;
    }
    ProgressionManager& progression = *progressionManager;
    if (const Backend::AnalyticsManager* analytics = analyticsManager.Get()) {
        analytics->LevelSkipedEvent(progression.GetCurrentPlayerProgressionSceneInfo().sceneId);
    }
    progression.AdvanceProgress();
    if (GameSceneManager* scenes = sceneManager.Get()) {
        scenes->LoadCurrentLevel();
    }
}

}  // namespace UI
