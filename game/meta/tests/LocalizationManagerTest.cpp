/*
 * Exercises LocalizationManager on small in-memory tables, with a scripted device locale and the
 * log lines collected by the test world. Each test builds its manager through Make, except the one
 * that needs a manager without a table. Managers made in one test share a world and so its
 * settings, which lets a second manager stand for the next launch of the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform/Platform.h"
#include "engine/scene/TextAsset.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/meta/CurrentLanguageText.h"
#include "game/meta/LocalizationManager.h"

namespace {

using Engine::SystemLanguage;
using Localization::LocalizationManager;
using Localization::LocalizationTextType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// A table in the four columns, lines joined by `end`.
std::string Table(const std::string& end) {
    // Besides two good rows, the table holds a blank line and a row with an empty id; both should
    // be passed over without an error.
    const std::vector<std::string> lines = {
        "ID\tEN\tSP\tJA\tZH",
        "HELLO\tHello\tHola\tこんにちは\t你好",
        "",
        "LEVEL\tLevel {0}\tNivel {0}\tレベル {0}\t第{0}关",
        "\tskipped, no id\t\t\t",
    };
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

class LocalizationManagerTest : public ::testing::Test {
protected:
    // Pins the device to English, so the expected texts do not depend on the machine running the
    // tests.
    LocalizationManagerTest() { SetDeviceLocale("en_US.UTF-8"); }

    // Affects only managers created afterwards, because the device language is read in OnCreate.
    void SetDeviceLocale(const std::string& locale) {
        auto facts = std::make_unique<Engine::ScriptedDeviceFacts>();
        facts->locale = locale;
        Engine::Platform::Of(world).SetFacts(std::move(facts));
    }
    // A manager created with its table set, as a scene builds it.
    LocalizationManager& Make(const std::string& table) {
        Engine::SceneObject& object = world.CreateObject("Localization");
        // The object stays inactive until the table is set. On an active object OnCreate would run
        // inside AddComponent, find no table and log an error.
        object.SetActive(false);
        auto& manager = object.AddComponent<LocalizationManager>();
        manager.localizationFile = std::make_shared<Engine::TextAsset>(table);
        object.SetActive(true);
        return manager;
    }

    // Has to be declared before world, which is initialised from it; members are initialised in
    // the order of declaration.
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
};

TEST_F(LocalizationManagerTest, CrLfAndCrAloneLoadLikeLf) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(end));
        const LocalizationManager& manager = Make(Table(end));
        // The same two entries are expected for each line ending, although CR LF yields extra
        // empty pieces.
        EXPECT_THAT(manager.localizationTexts,
                    UnorderedElementsAre(Pair("HELLO", "Hello"), Pair("LEVEL", "Level {0}")));
        // An empty error list shows that the blank line and the row without an id are skipped
        // silently, not reported as bad rows.
        EXPECT_THAT(test.Errors(), IsEmpty());
    }
}

TEST_F(LocalizationManagerTest, TheColumnFollowsTheHeaderAndFallsBackToEnglishThenToColumnOne) {
    // English sits in column 4 and Chinese in column 1, so a reader that went by fixed positions
    // would return the wrong text.
    const std::string reordered = "key\tZH\tJA\tSP\tEN\nHI\t嗨\tやあ\tHola\tHi\n";
    struct Case {
        SystemLanguage language;
        const char* text;
    };
    for (const Case& c :
         {Case{SystemLanguage::English, "Hi"}, Case{SystemLanguage::Spanish, "Hola"},
          Case{SystemLanguage::Japanese, "やあ"}, Case{SystemLanguage::Chinese, "嗨"},
          Case{SystemLanguage::ChineseSimplified, "嗨"}, Case{SystemLanguage::ChineseTraditional, "嗨"},
          Case{SystemLanguage::French, "Hi"}, Case{static_cast<SystemLanguage>(99), "Hi"}}) {
        LocalizationManager& manager = Make(reordered);
        // Called directly, this rebuilds the table without changing CurrentLanguage, storing a
        // choice or raising the event.
        manager.ConstructLocalizationDict(c.language);
        EXPECT_EQ(manager.localizationTexts.at("HI"), c.text) << Engine::SystemLanguageName(c.language);
    }
    // No header cell is the column id (ids are case-sensitive): column 1 is read.
    LocalizationManager& manager = Make("id\tja\tFR\nHI\tfirst\tsecond\n");
    // Japanese asks for "JA", which matches neither "ja" nor "FR", so the starting value of column
    // 1 stands.
    manager.ConstructLocalizationDict(SystemLanguage::Japanese);
    EXPECT_EQ(manager.localizationTexts.at("HI"), "first");
}

TEST_F(LocalizationManagerTest, BadLinesAreLoggedWithTheirIndexAndTheFirstDefinitionWins) {
    // CR LF: every line end counts twice in the indices. B has no Spanish cell.
    LocalizationManager& manager =
        Make("ID\tEN\tSP\r\nA\tfirst\tprimero\r\nB\tshort\r\nA\tsecond\tsegundo\r\n");
    EXPECT_EQ(manager.localizationTexts.at("A"), "first");
    EXPECT_EQ(manager.localizationTexts.at("B"), "short");

    // Spanish is column 2. Row B has only cells 0 and 1, so it is left out of this table although
    // the English one had it.
    manager.ConstructLocalizationDict(SystemLanguage::Spanish);
    EXPECT_EQ(manager.localizationTexts.at("A"), "primero");
    EXPECT_FALSE(manager.localizationTexts.contains("B"));
    // The pieces are the header at 0, A at 2, B at 4 and the second A at 6, with empty ones at 1,
    // 3, 5 and 7.
    const std::string duplicate =
        "Error while adding translation id: A, An item with the same key has already been added. Key: A - At "
        "Index 6";
    // The English build at creation logs only the duplicate; the Spanish rebuild then logs the
    // short row at 4 and the duplicate at 6, in row order.
    EXPECT_THAT(
        test.Errors(),
        ElementsAre(
            duplicate,
            "Error while adding translation id: B, Index was outside the bounds of the array. - At Index 4",
            duplicate));
}

TEST_F(LocalizationManagerTest, TextsAreFormattedAndFailuresAnswerWithAMissingText) {
    LocalizationManager& manager = Make(
        "ID\tEN\tJA\nLEVEL\tLevel {0}\tレベル {0}\nBRACES\t{{0}} is {0}\t\nOPEN\tCost: {coins\tコスト "
        "{\nPLAIN\tNo args\t\n");
    const std::vector<std::string> seven = {"7"};
    EXPECT_EQ(manager.GetLocalizedTextWithId("LEVEL", seven), "Level 7");
    // Doubled braces come out as literal ones while {0} is filled, so "{{0}} is {0}" with 7 reads
    // "{0} is 7".
    EXPECT_EQ(manager.GetLocalizedTextWithId("BRACES", seven), "{0} is 7");
    EXPECT_EQ(manager.GetLocalizedTextWithId("PLAIN"), "No args");
    EXPECT_THAT(test.Errors(), IsEmpty());

    // The unclosed brace makes the text fail to format even though no arguments are given.
    EXPECT_EQ(manager.GetLocalizedTextWithId("OPEN"),
              "Missing localization for text with id: OPEN , current language: English");
    EXPECT_EQ(manager.GetLocalizedTextWithId("LEVEL"),  // {0} without an argument
              "Missing localization for text with id: LEVEL , current language: English");
    // Rows ending in a tab have an empty Japanese cell rather than none, so this rebuild logs
    // nothing and the error count below stays at three.
    manager.SetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(manager.GetLocalizedTextWithId("NOPE"),
              "Missing localization for text with id: NOPE , current language: Japanese");
    ASSERT_EQ(test.Errors().size(), 3u);
    EXPECT_EQ(test.Errors()[0], "Input string was not in a correct format. , OPEN");
    // Only the end of this line is checked, which leaves the formatter's wording for a missing
    // argument open.
    EXPECT_THAT(test.Errors()[1], ::testing::EndsWith(" , LEVEL"));
    EXPECT_EQ(test.Errors()[2], "The given key 'NOPE' was not present in the dictionary. , NOPE");
}

TEST_F(LocalizationManagerTest, LevelTextsAreUnformattedAndMissingOnesNameTheLevelAndLanguage) {
    LocalizationManager& manager =
        Make("ID\tEN\tJA\nL1\tFind {0} cats\t猫を探せ\nL1 mid\tAlmost\tもう少し\nL1 win\tMeow!\tニャー！\n");
    // The {0} survives, which shows that level texts skip the formatter that would have rejected
    // it without an argument.
    EXPECT_EQ(manager.GetLevelLocalizationText("L1", LocalizationTextType::objective), "Find {0} cats");
    EXPECT_EQ(manager.GetLevelLocalizationText("L1", LocalizationTextType::secondaryObjective), "Almost");
    EXPECT_EQ(manager.GetLevelLocalizationText("L1", LocalizationTextType::punchLine), "Meow!");

    EXPECT_EQ(manager.GetLevelLocalizationText("L2", LocalizationTextType::secondaryObjective),
              "Missing Secondary Objective text for L2English");
    manager.SetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(manager.GetLevelLocalizationText("L1", LocalizationTextType::punchLine), "ニャー！");
    EXPECT_EQ(manager.GetLevelLocalizationText("L2", LocalizationTextType::objective),
              "Missing Objective text for L2Japanese");
    EXPECT_EQ(manager.GetLevelLocalizationText("L2", LocalizationTextType::punchLine),
              "Missing Punch Line text for L2Japanese");
    // 7 has no registered name, so the number itself appears in the message.
    EXPECT_EQ(manager.GetLevelLocalizationText("L1", static_cast<LocalizationTextType>(7)),
              "Unhandled localization text type 7 for level localization texts");
    // Unlike lookups by id, missing level texts are reported only in the returned string.
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(LocalizationManagerTest, PositivePhrasesAreNumberedFromOneToTheCount) {
    // Phrases 0 and 4 lie just outside the range for a count of 3, so a bound off by one at either
    // end would put "zero" or "four" into the set.
    LocalizationManager& manager = Make(
        "ID\tEN\nENDING_PHRASE_0\tzero\nENDING_PHRASE_1\tone\nENDING_PHRASE_2\ttwo\nENDING_PHRASE_3\tthree\n"
        "ENDING_PHRASE_4\tfour\n");
    manager.positiveTextCount = 3;
    std::set<std::string> drawn;
    // If the three phrases are equally likely, the chance that 200 draws miss one is about 3 ×
    // (2/3)^200, which is practically nil.
    for (int i = 0; i < 200; ++i) {
        drawn.insert(manager.GetRandomPositiveReinforcementText());
    }
    EXPECT_THAT(drawn, UnorderedElementsAre("one", "two", "three"));
}

TEST_F(LocalizationManagerTest, AFreshFrenchDeviceReadsEnglishAndStoresNothing) {
    SetDeviceLocale("fr_FR.UTF-8");
    const LocalizationManager& manager = Make(Table("\n"));
    // The language stays French although its texts come from the EN column; the fallback concerns
    // only the column.
    EXPECT_EQ(manager.CurrentLanguage(), SystemLanguage::French);
    EXPECT_EQ(manager.GetLocalizedTextWithId("HELLO"), "Hello");
    EXPECT_EQ(Localization::CurrentLanguageText::LanguageName(manager.CurrentLanguage()), "French");
    // With nothing stored, a later launch would follow the device again.
    EXPECT_FALSE(world.GetSettings().HasKey("language"));
}

TEST_F(LocalizationManagerTest, ChineseDevicesOfEitherScriptReadTheChineseColumn) {
    // Creating a manager stores no language, so each pass through the loop reads its own locale
    // and not the one before.
    for (const char* locale : {"zh_CN.UTF-8", "zh_TW.UTF-8", "zh"}) {
        SetDeviceLocale(locale);
        const LocalizationManager& manager = Make(Table("\n"));
        EXPECT_EQ(manager.GetLocalizedTextWithId("HELLO"), "你好") << locale;
        EXPECT_EQ(Localization::CurrentLanguageText::LanguageName(manager.CurrentLanguage()), "中文")
            << locale;
    }
}

TEST_F(LocalizationManagerTest, TheChosenLanguageIsStoredAndWinsOverTheDeviceOnTheNextLaunch) {
    LocalizationManager& manager = Make(Table("\n"));
    int changes = 0;
    // The handler looks a text up while the event is being raised, so it would fail if the event
    // came before the rebuild.
    manager.OnLocalizationChanged.Subscribe([&] {
        ++changes;
        EXPECT_EQ(manager.GetLocalizedTextWithId("HELLO"), "こんにちは");  // rebuilt before the event
    });
    manager.SetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(changes, 1);
    // Fixes the number written for Japanese: renumbering the enum would make choices saved earlier
    // read as another language.
    EXPECT_EQ(world.GetSettings().GetInt("language", -1), 22);

    // The device now differs from the stored choice; a manager that followed the device would
    // answer "Hola".
    SetDeviceLocale("es_ES.UTF-8");
    const LocalizationManager& next = Make(Table("\n"));
    EXPECT_EQ(next.CurrentLanguage(), SystemLanguage::Japanese);
    EXPECT_EQ(next.GetLocalizedTextWithId("HELLO"), "こんにちは");
}

TEST_F(LocalizationManagerTest, AManagerWithoutATableLogsAndAnswersMissing) {
    Engine::SceneObject& object = world.CreateObject("Localization");
    // The object is active and no table is set, so OnCreate logs its error during this call.
    auto& manager = object.AddComponent<LocalizationManager>();
    // Checked before the lookup, because looking up an absent id adds an error line of its own.
    EXPECT_THAT(test.Errors(), ElementsAre("LocalizationManager: no translation table is set"));
    EXPECT_EQ(manager.GetLocalizedTextWithId("HELLO"),
              "Missing localization for text with id: HELLO , current language: English");
}

}  // namespace
