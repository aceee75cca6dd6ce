#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// The languages a device can be set to, numbered as the game stores and compares them (int32).
// Scene data names a value by its English name ("Japanese"); Unknown is a device language that
// has no value of its own.
enum class SystemLanguage : std::int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

// Every value with its English name (also the names scene data uses, given to EnumNames by
// RegisterPlatformTypes).
const std::vector<std::pair<SystemLanguage, std::string>>& SystemLanguageNames();

// The value's English name as scene data writes it ("ChineseSimplified"); a number outside the
// enumeration is written as that number ("99").
std::string SystemLanguageName(SystemLanguage language);

// The language a POSIX locale name (language[_territory][.codeset][@modifier]) is set to:
// "fr_FR.UTF-8" is French, "zh_CN" and "zh_SG" Chinese (simplified), "zh_TW", "zh_HK" and "zh_MO"
// Chinese (traditional), a plain "zh" Chinese; "", "C", "POSIX" and languages without a value
// are Unknown.
SystemLanguage SystemLanguageOfLocale(std::string_view locale);

}  // namespace Engine
