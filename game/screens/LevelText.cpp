/*
 * Supplies the text for LocalizedLabel: the translated LEVEL entry with the level index as its one
 * argument. The index is shown as it comes, with no offset added.
 */
#include "game/screens/LevelText.h"

#include <array>
#include <string>

#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/meta/LocalizationManager.h"

namespace UI {

void LevelText::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LevelText, Localization::LocalizedLabel>("LevelText")
        .Injected("progressionManager", &LevelText::progressionManager);
}

std::string LevelText::CurrentText(const Localization::LocalizationManager& manager) const {
    const ProgressionManager* progression = progressionManager.Get();
    if (progression == nullptr) {
        // Without a progression manager the number becomes "?", so the label still has a
        // translated text.
        return manager.GetLocalizedTextWithId("LEVEL", std::array<std::string, 1>{"?"});
    }
    const std::array<std::string, 1> number{std::to_string(progression->GetCurrentLevelIndex())};
    return manager.GetLocalizedTextWithId("LEVEL", number);
}

}  // namespace UI
