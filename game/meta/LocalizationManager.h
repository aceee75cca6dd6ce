#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/events/Event.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/SceneFwd.h"
#include "game/meta/LocalizationTextType.h"

namespace Localization {

// Chooses the language of the game's texts, builds the id -> text table of that language from the
// translation table (a tab-separated text, one column per language), answers lookups and tells
// the text components when the language changes. The player's choice is stored under "language";
// a player who never chose follows the device language on every launch.
class LocalizationManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view kLanguageKey = "language";

    Engine::Event<> OnLocalizationChanged;
    std::shared_ptr<const Engine::TextAsset> localizationFile;
    // How many praise phrases the table holds ("ENDING_PHRASE_1" ...).
    std::int32_t positiveTextCount = 68;
    std::unordered_map<std::string, std::string> localizationTexts;

    Engine::SystemLanguage CurrentLanguage() const { return currentLanguage; }

    // The table's column id of a language: "EN", "SP", "JA" or "ZH"; "EN" for the others.
    static std::string_view GetLanguageId(Engine::SystemLanguage language);

    // Switches to the language, stores the choice, rebuilds the table and raises
    // OnLocalizationChanged.
    void SetLanguage(Engine::SystemLanguage target);
    // Rebuilds localizationTexts for the language. Bad lines are logged and skipped; the first
    // definition of an id wins.
    void ConstructLocalizationDict(Engine::SystemLanguage language);

    // The text of the id with its {0}, {1} ... filled from generics; a text starting "Missing
    // localization" when the id is unknown or the text does not format.
    std::string GetLocalizedTextWithId(std::string_view id, std::span<const std::string> generics = {}) const;
    // The level's objective, secondary objective or punch line as written, or a text starting
    // "Missing" / "Unhandled" when there is none.
    std::string GetLevelLocalizationText(std::string_view levelId,
                                         LocalizationTextType localizationTextType) const;
    // One of the praise phrases, drawn at random.
    std::string GetRandomPositiveReinforcementText();

protected:
    void OnCreate() override;

private:
    Engine::SystemLanguage currentLanguage = Engine::SystemLanguage::English;
};

}  // namespace Localization
