#include "game/meta/LocalizaedLevelText.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/LocalizationManager.h"
#include "game/records/GameSceneInfo.h"

namespace Localization {

void LocalizaedLevelText::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LocalizaedLevelText, LocalizedLabel>("LocalizaedLevelText")
        .Field("textType", &LocalizaedLevelText::textType)
        .Injected("sceneInfo", &LocalizaedLevelText::sceneInfo);
}

// An empty level id gives an empty key for an objective; the table builder skips lines without an
// id, so the label shows a "Missing" text.
std::string LocalizaedLevelText::CurrentText(const LocalizationManager& manager) const {
    // Without a record (an unresolved injection, already logged) the level id is empty.
    return manager.GetLevelLocalizationText(sceneInfo != nullptr ? sceneInfo->sceneId : std::string(),
                                            textType);
}

}  // namespace Localization
