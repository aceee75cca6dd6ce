#include "game/meta/LocalizedText.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/LocalizationManager.h"

namespace Localization {
namespace {

const auto& registered = Engine::TypeRegistry::Instance()
                             .Register<LocalizedText, LocalizedLabel>("LocalizedText")
                             .Field("textId", &LocalizedText::textId)
                             .Field("constGenerics", &LocalizedText::constGenerics);

}  // namespace

std::string LocalizedText::CurrentText(const LocalizationManager& manager) const {
    return manager.GetLocalizedTextWithId(textId);
}

}  // namespace Localization
