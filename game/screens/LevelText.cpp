#include "game/screens/LevelText.h"

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/meta/LocalizationManager.h"

namespace UI {

void LevelText::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LevelText, Engine::Component>("LevelText")
        .Injected("progressionManager", &LevelText::progressionManager)
        .Injected("localizationManager", &LevelText::localizationManager);
}

void LevelText::OnStart() {
    levelText = Object().GetComponent<Engine::TextLabel>();
    Engine::TextLabel* label = levelText.Get();
    const ProgressionManager* progression = progressionManager.Get();
    const Localization::LocalizationManager* localization = localizationManager.Get();
    if (label == nullptr || progression == nullptr || localization == nullptr) {
        return;
    }
    const std::array<std::string, 1> number{std::to_string(progression->GetCurrentLevelIndex())};
    label->SetText(localization->GetLocalizedTextWithId("LEVEL", number));
}

}  // namespace UI
