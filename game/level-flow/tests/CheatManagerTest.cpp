/*
 * Checks the entry of a debug code in Morse, where 0 is a dot and 1 a dash. Symbols are added
 * without time passing, and stepping the world's clock is what ends a character or lets a partly
 * entered word expire, so the tests alternate between the two. Each decoded character is held
 * against the application's debug code; completing the code turns debug mode on and the ads off. A
 * second fixture leaves out the application and the ads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/AdMediation.h"
#include "game/level-flow/CheatManager.h"
#include "game/level-flow/GameApplication.h"

namespace {

// Frames of 1/8 s, so that the letter and reset times fall exactly on frame ends.
constexpr double kFrame = 0.125;

class CheatManagerTest : public ::testing::Test {
protected:
    explicit CheatManagerTest(bool withApplication = true) : test(kFrame) {
        // The scripted ads are in place before the ad component is created, so it never meets
        // another implementation.
        Engine::Platform::Of(world).SetAds(std::make_unique<Engine::ScriptedAdMediation>(world.MainThread()));
        if (withApplication) {
            app = &world.CreateObject("App").AddComponent<GameApplication>();
            ads = &world.CreateObject("Ads").AddComponent<Kavora::AdMediation>();
        }
        cheats = &world.CreateObject("Cheats").AddComponent<CheatManager>();
        // One frame passes before the test body, so work the components do on their first frame is
        // over when the first symbol arrives.
        test.Step();
    }

    // One character: its symbols at once, then the pause that ends it.
    void Character(const std::string& symbols) {
        for (const char symbol : symbols) {
            cheats->AddCheatSignal(symbol);
        }
        // The pause is exactly the letter time, so the character is decoded on the last frame of
        // this step.
        test.StepSeconds(CheatManager::CHEAT_LETTER_TIME);
    }
    // Letters of a-z written as their Morse symbols.
    void Word(const std::string& letters) {
        for (const char letter : letters) {
            for (const auto& [symbols, character] : *CheatManager::morseCodeMap()) {
                if (character == letter) {
                    Character(symbols);
                }
            }
        }
    }
    // Needs the application, so it must not be called from CheatManagerAloneTest, where app stays
    // null.
    bool DebugMode() const { return app->IsDebugMode(); }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    GameApplication* app = nullptr;
    Kavora::AdMediation* ads = nullptr;
    CheatManager* cheats = nullptr;
};

TEST_F(CheatManagerTest, TheMapHoldsInternationalMorseForLowerCaseLettersAndDigitsOnly) {
    const CheatManager::MorseCodeMap& map = *CheatManager::morseCodeMap();
    // 26 letters and 10 digits.
    EXPECT_EQ(map.size(), 36u);
    const std::vector<std::pair<std::string, char>> samples = {
        {"01", 'a'},    {"1000", 'b'},  {"0", 'e'},     {"1", 't'},    {"1100", 'z'},
        {"01111", '1'}, {"11111", '0'}, {"00000", '5'}, {"11110", '9'}};
    for (const auto& [symbols, character] : samples) {
        EXPECT_EQ(map.at(symbols), character) << symbols;
    }
    // The size alone would not show a character listed twice in place of another; the sorted
    // string proves that each occurs exactly once.
    std::string seen;
    for (const auto& entry : map) {
        seen += entry.second;
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, "0123456789abcdefghijklmnopqrstuvwxyz");
}

TEST_F(CheatManagerTest, TheWholeCodeTurnsDebugModeAndTheAdsOffWhenItsLastCharacterIsDecoded) {
    app->SetDebugCode("k9");
    Character("101");
    EXPECT_EQ(cheats->currentCheatWord, "k");
    EXPECT_FALSE(DebugMode());
    // The symbols of 9, entered by hand instead of through Character so that the clock can be
    // halted one frame before the pause is complete.
    cheats->AddCheatSignal('1');
    cheats->AddCheatSignal('1');
    cheats->AddCheatSignal('1');
    cheats->AddCheatSignal('1');
    cheats->AddCheatSignal('0');
    test.StepSeconds(CheatManager::CHEAT_LETTER_TIME - kFrame);
    EXPECT_FALSE(DebugMode());  // the character is not over yet
    EXPECT_EQ(cheats->currentCheatSignal, "11110");
    test.Step();
    EXPECT_TRUE(DebugMode());
    EXPECT_TRUE(ads->IsAdsTurnedOff());
    // A completed entry is cleared, so the next one starts from nothing.
    EXPECT_EQ(cheats->currentCheatWord, "");
    EXPECT_EQ(cheats->currentCheatSignal, "");
}

TEST_F(CheatManagerTest, AWrongCharacterOrSymbolStringThrowsTheEntryAway) {
    app->SetDebugCode("abc");
    Word("a");
    Word("x");  // not the second character
    EXPECT_EQ(cheats->currentCheatWord, "");
    // Had the a survived, these two would complete abc. As it was thrown away, b is now compared
    // with the first character and fails as well.
    Word("bc");
    EXPECT_FALSE(DebugMode());

    Word("a");
    Character("0101");  // no character has these symbols
    EXPECT_EQ(cheats->currentCheatWord, "");
    Word("bc");
    EXPECT_FALSE(DebugMode());
}

TEST_F(CheatManagerTest, SixSymbolsWithoutAPauseClearEverythingAtTheSixth) {
    app->SetDebugCode("ab");
    Word("a");
    // Five symbols are the longest a character can have, as the digits do, so the word is still
    // kept at this point. No time passes in this test after the a, so the clearing comes from the
    // count and not from a timer.
    for (int i = 0; i < 5; ++i) {
        cheats->AddCheatSignal('0');
    }
    EXPECT_EQ(cheats->currentCheatWord, "a");
    cheats->AddCheatSignal('0');
    EXPECT_EQ(cheats->currentCheatSignal, "");
    EXPECT_EQ(cheats->currentCheatWord, "");
}

TEST_F(CheatManagerTest, APartlyEnteredCodeExpiresThreeSecondsAfterItsLastCharacter) {
    app->SetDebugCode("ab");
    Word("a");
    // With a reset time of 3 s and frames of 0.125 s this stops at 2.875 s; the single step after
    // it reaches the limit.
    test.StepSeconds(CheatManager::CHEAT_RESET_TIME - kFrame);
    EXPECT_EQ(cheats->currentCheatWord, "a");
    test.Step();
    EXPECT_EQ(cheats->currentCheatWord, "");
    Word("b");
    EXPECT_FALSE(DebugMode());

    // A stopped clock stops the timers.
    Word("a");
    world.GetTime().SetTimeScale(0.0);
    // Longer than the reset time, so the word could not survive if the timer ran on unscaled time.
    test.StepSeconds(5.0);
    EXPECT_EQ(cheats->currentCheatWord, "a");
}

TEST_F(CheatManagerTest, CodesThatCannotBeEnteredNeverTurnDebugModeOn) {
    struct Case {
        std::string code;
        std::string entry;
    };
    // The empty code has no character to match. Decoded letters are lower case, so a never matches
    // A. The dash has no entry in the map: with ab the b fails in its place, and with aeb the e
    // fails there, after which b fails as a first character.
    for (const Case& c : {Case{"", "a"}, Case{"Ab", "ab"}, Case{"a-b", "ab"}, Case{"a-b", "aeb"}}) {
        app->SetDebugCode(c.code);
        Word(c.entry);
        EXPECT_FALSE(DebugMode()) << "code '" << c.code << "'";
        EXPECT_EQ(cheats->currentCheatWord, "") << "code '" << c.code << "'";
    }
}

TEST_F(CheatManagerTest, ASecondCompleteEntryChangesNothing) {
    app->SetDebugCode("e");
    Word("e");
    ASSERT_TRUE(DebugMode());
    // Switched on again by hand, since a second turning off could not be noticed while the ads
    // were still off.
    ads->TurnOnAds();
    Word("e");
    EXPECT_TRUE(DebugMode());
    EXPECT_FALSE(ads->IsAdsTurnedOff());  // the ads were not turned off a second time
}

TEST_F(CheatManagerTest, TheInstanceIsTheLiveComponent) {
    EXPECT_EQ(CheatManager::Instance(), cheats);
    world.DestroyImmediate(cheats->Object());
    // The static access must give null after the component is destroyed, not a pointer to the old
    // object.
    EXPECT_EQ(CheatManager::Instance(), nullptr);
}

TEST_F(CheatManagerTest, DebugModeComesOnWithoutTheAdOrchestration) {
    world.DestroyImmediate(ads->Object());
    ASSERT_EQ(Kavora::AdMediation::Instance(), nullptr);
    // Called directly, without a code, to show that debug mode does not depend on the ad component
    // being there.
    app->EnableDebugMode();
    EXPECT_TRUE(DebugMode());
}

class CheatManagerAloneTest : public CheatManagerTest {
protected:
    CheatManagerAloneTest() : CheatManagerTest(false) {}
};

TEST_F(CheatManagerAloneTest, WithoutAGameApplicationThereIsNoCodeToComplete) {
    Word("e");
    // A single e would complete the shortest possible code; here it is decoded with no code to
    // compare it with and must not be kept.
    EXPECT_EQ(cheats->currentCheatWord, "");
    EXPECT_EQ(GameApplication::Instance(), nullptr);
}

}  // namespace
