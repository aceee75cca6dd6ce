/*
 * Looks up one fixed id through the manager; since no arguments are passed, a text containing {0}
 * fails to format and shows the missing message instead.
 */
#include "game/meta/LocalizedText.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/LocalizationManager.h"

namespace Localization {

void LocalizedText::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<LocalizedText, LocalizedLabel>("LocalizedText")
        .Field("textId", &LocalizedText::textId)
        .Field("constGenerics", &LocalizedText::constGenerics);
}

std::string LocalizedText::CurrentText(const LocalizationManager& manager) const {
    return manager.GetLocalizedTextWithId(textId);
}

}  // namespace Localization
