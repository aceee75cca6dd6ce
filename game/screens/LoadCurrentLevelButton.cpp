#include "game/screens/LoadCurrentLevelButton.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/ads/AdMediation.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"

namespace UI {

void LoadCurrentLevelButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LoadCurrentLevelButton, ButtonBase>("LoadCurrentLevelButton")
        .Injected("sceneManager", &LoadCurrentLevelButton::sceneManager)
        .Method("NextLevel", &LoadCurrentLevelButton::NextLevel);
}

void LoadCurrentLevelButton::OnSubmit() {
    // A level scene opened on its own has neither: no debug mode, and no advertisement to wait for.
    const GameApplication* app = GameApplication::Instance();
    if (app != nullptr && (app->IsDebugMode() || app->IsSkipEndLevelAds())) {
        NextLevel();
        return;
    }
    Kavora::AdMediation* ads = Kavora::AdMediation::Instance();
    if (ads == nullptr) {
        NextLevel();
        return;
    }
    // Called at once when no interstitial can be shown, else once it has gone.
    ads->ShowInterstitial(Kavora::AdMediation::Callback(*this, &LoadCurrentLevelButton::NextLevel));
}

void LoadCurrentLevelButton::NextLevel() {
    if (GameSceneManager* manager = sceneManager.Get()) {
        manager->LoadCurrentLevel();
    }
}

}  // namespace UI
