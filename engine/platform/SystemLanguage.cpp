#include "engine/platform/SystemLanguage.h"

#include <utility>
#include <vector>

namespace Engine {
namespace {

using enum SystemLanguage;

// ISO 639 codes (and the old ones some systems still use) of every language with a value.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", Afrikaans},     {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},
    {"bg", Bulgarian},     {"ca", Catalan},       {"cs", Czech},         {"da", Danish},
    {"nl", Dutch},         {"en", English},       {"et", Estonian},      {"fo", Faroese},
    {"fi", Finnish},       {"fr", French},        {"de", German},        {"el", Greek},
    {"he", Hebrew},        {"iw", Hebrew},        {"hu", Hungarian},     {"is", Icelandic},
    {"id", Indonesian},    {"in", Indonesian},    {"it", Italian},       {"ja", Japanese},
    {"ko", Korean},        {"lv", Latvian},       {"lt", Lithuanian},    {"no", Norwegian},
    {"nb", Norwegian},     {"nn", Norwegian},     {"pl", Polish},        {"pt", Portuguese},
    {"ro", Romanian},      {"ru", Russian},       {"sh", SerboCroatian}, {"sr", SerboCroatian},
    {"hr", SerboCroatian}, {"bs", SerboCroatian}, {"sk", Slovak},        {"sl", Slovenian},
    {"es", Spanish},       {"sv", Swedish},       {"th", Thai},          {"tr", Turkish},
    {"uk", Ukrainian},     {"vi", Vietnamese},    {"hi", Hindi},         {"zh", Chinese},
};

// Changes ASCII letters only, so the result doesn't depend on the process locale and other bytes
// pass through unchanged.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

SystemLanguage ChineseOfTerritory(std::string_view territory) {
    // A script subtag ("zh-Hant-TW") decides before the territory.
    const std::string region = Lower(territory.substr(0, territory.find_first_of("_-")));
    // Scripts are tested before territories, and only the first subtag is read: "Hans-HK" gives
    // "hans" and so simplified, although "HK" alone would give traditional.
    if (region == "hans") {
        return ChineseSimplified;
    }
    if (region == "hant") {
        return ChineseTraditional;
    }
    if (region == "cn" || region == "sg") {
        return ChineseSimplified;
    }
    if (region == "tw" || region == "hk" || region == "mo") {
        return ChineseTraditional;
    }
    // Reached for an empty territory and for one not listed above, such as "US": the language is
    // known but its script is not.
    return Chinese;
}

}  // namespace

const std::vector<std::pair<SystemLanguage, std::string>>& SystemLanguageNames() {
    using enum SystemLanguage;
    static const std::vector<std::pair<SystemLanguage, std::string>> names{
        {Afrikaans, "Afrikaans"},
        {Arabic, "Arabic"},
        {Basque, "Basque"},
        {Belarusian, "Belarusian"},
        {Bulgarian, "Bulgarian"},
        {Catalan, "Catalan"},
        {Chinese, "Chinese"},
        {Czech, "Czech"},
        {Danish, "Danish"},
        {Dutch, "Dutch"},
        {English, "English"},
        {Estonian, "Estonian"},
        {Faroese, "Faroese"},
        {Finnish, "Finnish"},
        {French, "French"},
        {German, "German"},
        {Greek, "Greek"},
        {Hebrew, "Hebrew"},
        {Hungarian, "Hungarian"},
        {Icelandic, "Icelandic"},
        {Indonesian, "Indonesian"},
        {Italian, "Italian"},
        {Japanese, "Japanese"},
        {Korean, "Korean"},
        {Latvian, "Latvian"},
        {Lithuanian, "Lithuanian"},
        {Norwegian, "Norwegian"},
        {Polish, "Polish"},
        {Portuguese, "Portuguese"},
        {Romanian, "Romanian"},
        {Russian, "Russian"},
        {SerboCroatian, "SerboCroatian"},
        {Slovak, "Slovak"},
        {Slovenian, "Slovenian"},
        {Spanish, "Spanish"},
        {Swedish, "Swedish"},
        {Thai, "Thai"},
        {Turkish, "Turkish"},
        {Ukrainian, "Ukrainian"},
        {Vietnamese, "Vietnamese"},
        {ChineseSimplified, "ChineseSimplified"},
        {ChineseTraditional, "ChineseTraditional"},
        {Unknown, "Unknown"},
        {Hindi, "Hindi"},
    };
    return names;
}

std::string SystemLanguageName(SystemLanguage language) {
    for (const auto& [value, name] : SystemLanguageNames()) {
        if (value == language) {
            return name;
        }
    }
    return std::to_string(static_cast<std::int32_t>(language));
}

SystemLanguage SystemLanguageOfLocale(std::string_view locale) {
    // Cutting at the first "." or "@" turns "zh_TW.UTF-8" into "zh_TW". Without either character
    // find_first_of gives npos, and substr keeps the whole text.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // Both separators are accepted, so POSIX "pt_BR" and hyphenated "pt-BR" split alike.
    const std::size_t separator = name.find_first_of("_-");
    const std::string code = Lower(name.substr(0, separator));
    const std::string_view territory =
        separator == std::string_view::npos ? std::string_view{} : name.substr(separator + 1);
    // The whole code must match: "eng" does not match "en" and ends as Unknown, as do "c" and
    // "posix". For "zh-Hant-HK" the code is "zh" and the territory "Hant-HK", which leads to
    // ChineseTraditional.
    for (const auto& [known, language] : kCodes) {
        if (known == code) {
            return language == Chinese ? ChineseOfTerritory(territory) : language;
        }
    }
    return Unknown;
}

}  // namespace Engine
