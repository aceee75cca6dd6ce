#include "game/meta/LocalizaedLevelText.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/LocalizationManager.h"
#include "game/records/GameSceneInfo.h"

namespace Localization {
namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<LocalizaedLevelText, LocalizedLabel>("LocalizaedLevelText")
                             .Field("textType", &LocalizaedLevelText::textType)
                             .Injected("sceneInfo", &LocalizaedLevelText::sceneInfo);

}  // namespace

std::string LocalizaedLevelText::CurrentText(const LocalizationManager& manager) const {
    // Without a record (an unresolved injection, already logged) the level id is empty.
    return manager.GetLevelLocalizationText(sceneInfo != nullptr ? sceneInfo->sceneId : std::string(),
                                            textType);
}

}  // namespace Localization
