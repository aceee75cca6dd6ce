/*
 * Checks how a locale string becomes a SystemLanguage, that the enum's numbers and names stay put,
 * and that the scripted device derives its language through the same mapping.
 */
#include <gtest/gtest.h>

#include "engine/core/reflection/EnumNames.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform/SystemLanguage.h"

namespace Engine {
namespace {

TEST(SystemLanguageTest, LocalesNameTheirLanguageAndChineseItsScript) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The encoding after the dot and the "@" suffix do not change the result. For Chinese the
    // region picks the script: CN and SG simplified, TW and HK traditional, none the plain value.
    // A script that is spelled out wins over the region, so "zh-Hant-CN" is traditional. The "C"
    // and "POSIX" locales, an empty string and an unknown code give Unknown.
    for (const Case& c : {
             Case{"fr_FR.UTF-8", SystemLanguage::French},
             Case{"en_US", SystemLanguage::English},
             Case{"es", SystemLanguage::Spanish},
             Case{"ja_JP.eucJP", SystemLanguage::Japanese},
             Case{"zh", SystemLanguage::Chinese},
             Case{"zh.UTF-8", SystemLanguage::Chinese},
             Case{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
             Case{"zh_SG", SystemLanguage::ChineseSimplified},
             Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
             Case{"zh_HK", SystemLanguage::ChineseTraditional},
             Case{"zh-Hant-CN", SystemLanguage::ChineseTraditional},
             Case{"sr_RS@latin", SystemLanguage::SerboCroatian},
             Case{"nb_NO", SystemLanguage::Norwegian},
             Case{"C", SystemLanguage::Unknown},
             Case{"POSIX", SystemLanguage::Unknown},
             Case{"", SystemLanguage::Unknown},
             Case{"xx_YY", SystemLanguage::Unknown},
         }) {
        EXPECT_EQ(SystemLanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

TEST(SystemLanguageTest, StoredValuesAndSceneNamesAreFixed) {
    // Inserting or reordering enumerators would shift these numbers, and values already stored
    // would then read as other languages.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Japanese), 22);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Spanish), 34);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(EnumNames<SystemLanguage>::Parse("Japanese"), SystemLanguage::Japanese);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    // A value without a name is written as its number.
    EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(99)), "99");
    // Every value has one name.
    for (const auto& [value, name] : EnumNames<SystemLanguage>::All()) {
        // If two values shared a name, parsing it could give back only one of them, and the other
        // would fail here.
        EXPECT_EQ(EnumNames<SystemLanguage>::Parse(name), value) << name;
    }
}

TEST(SystemLanguageTest, TheScriptedDeviceIsInTheLanguageOfTheLocaleATestSets) {
    ScriptedDeviceFacts facts;
    EXPECT_EQ(facts.Language(), SystemLanguage::English);
    // Set after Language() has already answered once, so an answer kept from the first call would
    // fail.
    facts.locale = "zh_TW";
    EXPECT_EQ(facts.Language(), SystemLanguage::ChineseTraditional);
}

}  // namespace
}  // namespace Engine
