/*
 * Splits a tab-separated table into an id-to-text map for one language and answers text lookups
 * from that map. Creation takes the stored language or else the device's; SetLanguage stores a new
 * one, rebuilds the map and raises the change event last, so listeners already read the new texts.
 * The lookups always return something to show: when an id is absent or a text does not format, the
 * answer is a message naming the id or level and the language.
 */
#include "game/meta/LocalizationManager.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/text/CompositeFormat.h"
#include "engine/platform/Platform.h"
#include "engine/scene/TextAsset.h"
#include "engine/storage/Settings.h"

namespace Localization {
namespace {

using Engine::SystemLanguage;

// Passed as the default when the setting is read, so it must stay outside the language numbers
// that SetLanguage stores.
constexpr std::int32_t kNeverChosen = -1;

// Every piece between separators, empty ones included: "a\r\nb" split at CR and LF is "a", "", "b".
// The pieces of `text` between any of the separators, into `pieces` (emptied first, so one
// vector serves every line).
void SplitInto(std::string_view text, std::string_view separators, std::vector<std::string_view>& pieces) {
    // The pieces are views into text, so the caller has to keep that text alive and unchanged
    // while using them.
    pieces.clear();
    std::size_t start = 0;
    // One separator is looked for with a fast search; find_first_of tests each character against
    // the set in a call of its own.
    const auto next = [&](std::size_t from) {
        if (separators.size() == 1) {
            return text.find(separators.front(), from);
        }
        for (std::size_t i = from; i < text.size(); ++i) {
            if (separators.find(text[i]) != std::string_view::npos) {
                return i;
            }
        }
        return std::string_view::npos;
    };
    // The rest after the last separator is pushed even when empty, so there is at least one piece:
    // "" gives one empty piece. Callers rely on this when they take front() without a check.
    for (;;) {
        const std::size_t end = next(start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    SplitInto(text, separators, pieces);
    return pieces;
}

}  // namespace

void LocalizationManager::RegisterType(Engine::TypeRegistry& registry) {
    Engine::EnumNames<LocalizationTextType>::Set({
        {LocalizationTextType::objective, "objective"},
        {LocalizationTextType::secondaryObjective, "secondaryObjective"},
        {LocalizationTextType::punchLine, "punchLine"},
    });
    registry.Register<LocalizationManager, Engine::Component>("LocalizationManager")
        .Field("localizationFile", &LocalizationManager::localizationFile)
        .Field("positiveTextCount", &LocalizationManager::positiveTextCount);
}

std::string_view LocalizationManager::GetLanguageId(SystemLanguage language) {
    // All three Chinese values share one column, and a number outside the enum falls to EN as
    // well.
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return "ZH";
        case SystemLanguage::Japanese:
            return "JA";
        case SystemLanguage::Spanish:
            return "SP";
        default:
            return "EN";
    }
}

// Nothing is stored and no event is raised here; text components fetch their first text in their
// own OnStart.
void LocalizationManager::OnCreate() {
    const std::int32_t stored = GetWorld().GetSettings().GetInt(kLanguageKey, kNeverChosen);
    currentLanguage = stored == kNeverChosen ? Engine::Platform::Of(GetWorld()).Facts().Language()
                                             : static_cast<SystemLanguage>(stored);
    ConstructLocalizationDict(currentLanguage);
}

void LocalizationManager::SetLanguage(SystemLanguage target) {
    currentLanguage = target;
    GetWorld().GetSettings().SetInt(kLanguageKey, static_cast<std::int32_t>(target));
    // The rebuild has to come before the event, because LocalizedLabel::Refresh reads the map
    // while the event is being raised.
    ConstructLocalizationDict(target);
    OnLocalizationChanged.Raise();
}

void LocalizationManager::ConstructLocalizationDict(SystemLanguage language) {
    // Emptied before the file check, so without a table every id is answered as missing rather
    // than from the previous language.
    localizationTexts.clear();
    if (localizationFile == nullptr) {
        Engine::Log::Error("LocalizationManager: no translation table is set", Object().Name());
        return;
    }
    const std::string_view columnId = GetLanguageId(language);
    // CR and LF are separate separators here, so CR LF leaves an empty piece between two rows: in
    // "H\r\nA\r\nB" the rows sit at 0, 2 and 4. The empty pieces are dropped below for having no
    // id.
    const std::vector<std::string_view> lines = Split(localizationFile->Text(), "\r\n");

    // Column 1 is read when no header cell equals the column id exactly. With the header "key, ZH,
    // JA, SP, EN", Spanish gives column 3.
    std::size_t column = 1;
    const std::vector<std::string_view> header = Split(lines.front(), "\t");
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == columnId) {
            column = i;
            break;
        }
    }

    localizationTexts.reserve(lines.size());
    std::vector<std::string_view> cells;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        SplitInto(lines[index], "\t", cells);
        const std::string id(cells.front());
        // A blank line splits into a single empty cell, so it is passed over here without a log
        // line, like a row with an empty id.
        if (id.empty()) {
            continue;
        }
        std::string failure;
        // A row too short for the column adds nothing, so a later full row may still define the
        // id. For example "B, short" has two cells, and column 2 fails the test because 2 >= 2.
        if (column >= cells.size()) {
            failure = "Index was outside the bounds of the array.";
        } else if (!localizationTexts.try_emplace(id, cells[column]).second) {
            failure = "An item with the same key has already been added. Key: " + id;
        } else {
            continue;
        }
        // The index counts the split pieces, empty ones included, so in a CR LF table it is twice
        // the row number.
        Engine::Log::Error("Error while adding translation id: " + id + ", " + failure + " - At Index " +
                               std::to_string(index),
                           Object().Name());
    }
}

std::string LocalizationManager::GetLocalizedTextWithId(std::string_view id,
                                                        std::span<const std::string> generics) const {
    std::string failure;
    if (const auto found = localizationTexts.find(std::string(id)); found == localizationTexts.end()) {
        failure = "The given key '" + std::string(id) + "' was not present in the dictionary.";
    } else {
        const std::vector<Engine::FormatArg> args(generics.begin(), generics.end());
        // Formatting runs even with no arguments: "{{" still becomes "{", while a text holding {0}
        // fails and ends in the missing message.
        Engine::FormatResult formatted = Engine::CompositeFormat::Format(found->second, args);
        if (formatted.ok) {
            return std::move(formatted.text);
        }
        failure = std::move(formatted.error);
    }
    // Both kinds of failure meet here and are logged as the reason, " , " and the id.
    Engine::Log::Error(failure + " , " + std::string(id), Object().Name());
    return "Missing localization for text with id: " + std::string(id) +
           " , current language: " + Engine::SystemLanguageName(currentLanguage);
}

// Works on the raw map entry, with no formatting and no log line, so braces in a level text are
// shown as they are. The text type picks a suffix: level "L1" with punchLine looks up "L1 win".
std::string LocalizationManager::GetLevelLocalizationText(std::string_view levelId,
                                                          LocalizationTextType localizationTextType) const {
    std::string key(levelId);
    std::string missing;
    switch (localizationTextType) {
        case LocalizationTextType::objective:
            missing = "Missing Objective text for ";
            break;
        case LocalizationTextType::secondaryObjective:
            key += " mid";
            missing = "Missing Secondary Objective text for ";
            break;
        case LocalizationTextType::punchLine:
            key += " win";
            missing = "Missing Punch Line text for ";
            break;
        // A value outside the three is answered without a lookup, by its registered name or,
        // lacking one, by its number.
        default: {
            const auto name = Engine::EnumNames<LocalizationTextType>::Name(localizationTextType);
            return "Unhandled localization text type " +
                   name.value_or(std::to_string(static_cast<std::int32_t>(localizationTextType))) +
                   " for level localization texts";
        }
    }
    if (const auto found = localizationTexts.find(key); found != localizationTexts.end()) {
        return found->second;
    }
    // Uses the level id without the suffix and puts no space before the language name, as in
    // "Missing Objective text for L2English".
    return missing + std::string(levelId) + Engine::SystemLanguageName(currentLanguage);
}

std::string LocalizationManager::GetRandomPositiveReinforcementText() {
    // The upper bound of the draw is exclusive, so a count of 3 draws from 1 up to but not
    // including 4. At the largest int32 the addition is left out, since signed overflow is
    // undefined.
    const std::int32_t end = positiveTextCount < std::numeric_limits<std::int32_t>::max()
                                 ? positiveTextCount + 1
                                 : positiveTextCount;
    const std::int32_t n = GetWorld().GetRandom().Range(1, end);
    // A count larger than the table's phrases can draw an absent id, which then shows the missing
    // message.
    return GetLocalizedTextWithId("ENDING_PHRASE_" + std::to_string(n));
}

}  // namespace Localization
