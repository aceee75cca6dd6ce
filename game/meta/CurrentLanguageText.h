#pragma once

#include <string>
#include <string_view>

#include "engine/platform/SystemLanguage.h"
#include "game/meta/LocalizedLabel.h"

namespace Localization {

// Shows the name of the current language in that language.
class CurrentLanguageText : public LocalizedLabel {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view ZH = "中文";
    static constexpr std::string_view ENG = "English";
    static constexpr std::string_view JAP = "日本語";
    static constexpr std::string_view ESP = "Español";

    // The names above for the four languages of the game (all Chinese variants are 中文), the
    // enumeration's name for any other.
    static std::string LanguageName(Engine::SystemLanguage language);

protected:
    std::string CurrentText(const LocalizationManager& manager) const override;
};

}  // namespace Localization
