/*
 * Gives a label the current language's own name as its text. The manager is asked only which
 * language is current; LanguageName then picks the text from constants, so no translation entry is
 * looked up.
 */
#include "game/meta/CurrentLanguageText.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/LocalizationManager.h"

namespace Localization {

void CurrentLanguageText::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CurrentLanguageText, LocalizedLabel>("CurrentLanguageText");
}

std::string CurrentLanguageText::LanguageName(Engine::SystemLanguage language) {
    using enum Engine::SystemLanguage;
    switch (language) {
        case Chinese:
        case ChineseSimplified:
        case ChineseTraditional:
            return std::string(ZH);
        case English:
            return std::string(ENG);
        case Japanese:
            return std::string(JAP);
        case Spanish:
            return std::string(ESP);
        // A language without a constant still gets a text, the engine's name for it.
        default:
            return Engine::SystemLanguageName(language);
    }
}

std::string CurrentLanguageText::CurrentText(const LocalizationManager& manager) const {
    return LanguageName(manager.CurrentLanguage());
}

}  // namespace Localization
