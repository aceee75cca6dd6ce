/*
 * Plays whole runs of the autoplay in a test world, from an empty boot scene through two
 * configured levels to the end of the run. The scenes are JSON templates whose placeholders decide
 * whether a level can be won, and the fixture writes them to a content folder, starts the autoplay
 * and steps frames until it reports its end. The tests then judge the printed lines, the log and
 * the final state. Both levels share one scene and differ by their id, so a line or log entry is
 * told apart by L1 or L2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/StandardServices.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/screens/ActionButton.h"
#include "game/testing/RunWideContent.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Run swaps every "Quiz" in this text for the scene under test, so the word may stand here solely
// as a scene name.
constexpr std::string_view kProgression = R"({"type": "GameSceneProgression", "fields": {"miniGames": [
    {"sceneName": "Quiz", "sceneId": "L1"}, {"sceneName": "Quiz", "sceneId": "L2"}]}})";

// A multiple-choice level (the right answers at the top, a wrong one below) whose win sequence
// advances and fades in a panel; the panel's continue button pays 100 coins and loads the next
// level. RIGHT_2_ACTIVE decides whether the level can be won at all.
constexpr std::string_view kQuiz = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fields": {"halfHeight": 5}}]},
    {"name": "Level", "components": [
        {"type": "MultipleChoiceManager", "fields": {
            "rightAnswers": ["Answers/Right 1", "Answers/Right 2"], "wrongAnswers": ["Answers/Wrong"]}},
        {"type": "MiniGameContextInstaller", "fields": {"miniGameManager": "Level"}}]},
    {"name": "Answers", "children": [
        {"name": "Right 1", "transform": {"position": [-2, 2]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1]}}, {"type": "MultipleChoiceObject"}]},
        {"name": "Right 2", "active": RIGHT_2_ACTIVE, "transform": {"position": [2, 2]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1]}}, {"type": "MultipleChoiceObject"}]},
        {"name": "Wrong", "transform": {"position": [0, -2]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1]}}, {"type": "MultipleChoiceObject"}]}]},
    {"name": "Panel", "components": [{"type": "Canvas"}, {"type": "UiGroup", "fields": {"opacity": 0}},
        {"type": "PlayerWallet"}, {"type": "GameSceneManager"}],
     "children": [{"name": "Continue", "components": [
        {"type": "UiElement", "fields": {"sizeDelta": [400, 150]}}, {"type": "Image"},
        {"type": "ActionButton", "fields": {"OnSubmitted": [
            {"target": "Panel", "component": "PlayerWallet", "method": "AddCoins", "argument": 100},
            {"target": "Panel", "component": "GameSceneManager", "method": "LoadCurrentLevel"}]}}]}]},
    {"name": "Win", "components": [{"type": "MiniGameSequencer", "fields": {"sequenceType": "win",
        "steps": ["Win/Wait", "Win/Fade", "Win/Advance"]}}],
     "children": [
        {"name": "Wait", "components": [{"type": "DelayStep", "fields": {"delay": 0.5}}]},
        {"name": "Fade", "components": [{"type": "CanvasGroupStep",
            "fields": {"canvasGroup": "Panel", "targetAlpha": 1, "duration": 0.5}}]},
        {"name": "Advance", "components": [{"type": "AdvanceProgressStep"}]}]}]})";

// A bottle that tumbles down onto a floor, with the quiz's panel and win sequence, and a lose
// sequence that reloads the level. Its detectors sit on a child turned by TILT degrees, within
// about 5° of which the bottom touches first; WIN_AREA names the bottom detector or none.
constexpr std::string_view kBottle = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fields": {"halfHeight": 5}}]},
    {"name": "Level", "components": [
        {"type": "FlipBottleManager", "fields": {"bottle": "Bottle"}},
        {"type": "MiniGameContextInstaller", "fields": {"miniGameManager": "Level"}}]},
    {"name": "Control", "components": [{"type": "TouchToJump", "fields": {"rb": "Bottle"}}]},
    {"name": "Floor", "tag": "Floor", "transform": {"position": [0, -3.6]},
     "components": [{"type": "BoxCollider", "fields": {"size": [6, 0.6]}}]},
    {"name": "Bottle", "transform": {"position": [0, 1.5]}, "components": [
        {"type": "Body2D", "fields": {"mass": 2.5, "gravityScale": 0.35, "angularDrag": 0}},
        {"type": "BottleObject", "fields": {"winArea": WIN_AREA, "loseArea": "Bottle/Tilt/Body",
            "touchManager": "Control", "rotationAngle": 150}}],
     "children": [{"name": "Tilt", "transform": {"rotation": TILT}, "children": [
        {"name": "Bottom", "transform": {"position": [0, -0.86]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.1, 0.1]}}, {"type": "CollisionDetection"}]},
        {"name": "Body", "transform": {"position": [0, -0.02]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.5, 1.74]}}, {"type": "CollisionDetection"}]}]}]},
    {"name": "Panel", "components": [{"type": "Canvas"}, {"type": "UiGroup", "fields": {"opacity": 0}},
        {"type": "PlayerWallet"}, {"type": "GameSceneManager"}],
     "children": [{"name": "Continue", "components": [
        {"type": "UiElement", "fields": {"sizeDelta": [400, 150]}}, {"type": "Image"},
        {"type": "ActionButton", "fields": {"OnSubmitted": [
            {"target": "Panel", "component": "PlayerWallet", "method": "AddCoins", "argument": 100},
            {"target": "Panel", "component": "GameSceneManager", "method": "LoadCurrentLevel"}]}}]}]},
    {"name": "Win", "components": [{"type": "MiniGameSequencer", "fields": {"sequenceType": "win",
        "steps": ["Win/Fade", "Win/Advance"]}}],
     "children": [
        {"name": "Fade", "components": [{"type": "CanvasGroupStep",
            "fields": {"canvasGroup": "Panel", "targetAlpha": 1, "duration": 0.5}}]},
        {"name": "Advance", "components": [{"type": "AdvanceProgressStep"}]}]},
    {"name": "Lose", "components": [{"type": "MiniGameSequencer", "fields": {"sequenceType": "lose",
        "steps": ["Lose/Wait", "Lose/Reload"]}}],
     "children": [
        {"name": "Wait", "components": [{"type": "DelayStep", "fields": {"delay": 0.5}}]},
        {"name": "Reload", "components": [{"type": "ReloadSceneStep"}]}]}]})";

// Puts raw JSON in place of the named placeholders. A string value has to bring its own quotes, as
// "\"Bottle/Tilt/Bottom\"" does, while null, true and numbers go in bare.
std::string Filled(std::string_view document,
                   std::initializer_list<std::pair<std::string_view, std::string>> holes) {
    std::string filled(document);
    for (const auto& [hole, value] : holes) {
        // Replaces the first occurrence, which is enough as each placeholder stands once in its
        // template. A name that is not in the document makes find return npos, and replace then
        // throws std::out_of_range, so a misspelt placeholder fails the test at once.
        filled.replace(filled.find(hole), hole.size(), value);
    }
    return filled;
}

// Gives every test its own world, content folder and list of printed lines, so no progress or
// coins are shared through the fixture.
class AutoplayerTest : public ::testing::Test {
protected:
    // The services go in before Run asks this world for its asset store and scene catalogue.
    AutoplayerTest() { Engine::StandardServices::Install(world); }

    // Creates the folders on the way, so a path such as "scenes/Boot.json" works in an empty
    // content folder. Binary mode keeps the text byte for byte.
    void Write(const std::string& path, std::string_view text) const {
        const std::filesystem::path file = content / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Boots on an empty scene, configures two levels and lets the autoplay play from there.
    void Run(bool winnable, std::int64_t levelFrameBudget = 3600) {
        Autoplay::Autoplayer::Options options;
        options.levelFrameBudget = levelFrameBudget;
        // With Right 2 inactive the manager still lists it as a right answer, but it cannot be
        // tapped, so the level stays undecided until the frame budget runs out.
        Run("Quiz", Filled(kQuiz, {{"RIGHT_2_ACTIVE", winnable ? "true" : "false"}}), options);
    }
    // The order matters: all content is written before the folder is registered, and the autoplay
    // starts before the first level loads, so that it sees the run from its beginning.
    void Run(std::string_view scene, const std::string& document, Autoplay::Autoplayer::Options options) {
        GameTesting::WriteRunWideContent(content);
        std::string progression(kProgression);
        // The search resumes behind the inserted name. For the scene "Quiz" the replacement is the
        // same word, and searching again from the same place would find it forever; for "Bottle"
        // it moves on by 6 characters, though 4 were replaced.
        for (std::size_t at = progression.find("Quiz"); at != std::string::npos;
             at = progression.find("Quiz", at + scene.size())) {
            progression.replace(at, 4, scene);
        }
        Write("levels/progression.json", progression);
        Write("scenes/Boot.json", R"({"objects": []})");
        // The scene the run arrives at when both levels are won, which the tests see as "ended on
        // Soon".
        Write("scenes/Soon.json", R"({"objects": []})");
        Write("scenes/" + std::string(scene) + ".json", document);
        Engine::AssetStore::Of(world).SetRoot(content);
        Engine::SceneCatalog::Of(world).RegisterFolder();
        world.LoadSceneNow("Boot");

        // The callback keeps a pointer to the fixture, so the autoplay must not outlive the list
        // it prints to.
        options.print = [this](const std::string& line) { lines.push_back(line); };
        // Both level templates hold a single ActionButton, the panel's Continue, so the first one
        // found is the right one. In a scene without one the handle is empty.
        options.continueButton = [](Engine::World& w) {
            return Engine::Handle<UI::ButtonBase>(w.FindComponent<UI::ActionButton>());
        };
        // The loop below watches for the end itself, so the run has no need to quit the world.
        options.quitAtEnd = false;
        autoplay = std::make_unique<Autoplay::Autoplayer>(world, options);
        autoplay->Start();
        GameApplication::Instance()->GenerateLevelList({"L1", "L2"});
        // The boot scene has no objects, so the manager found here has to come from outside that
        // scene.
        world.FindComponent<GameSceneManager>()->LoadCurrentLevel();
        // The frame cap turns a run that never ends into a failed assertion on Ended() in the test
        // instead of a hang.
        for (int frame = 0; frame < 40000 && !autoplay->Ended(); ++frame) {
            test.Step();
        }
    }

    // Declaration order is a rule here: world and content are initialised from test, and autoplay
    // comes last so that it is destroyed first, while the world and the lines it uses still exist.
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    std::filesystem::path content = test.DataFolder() / "content";
    std::vector<std::string> lines;
    std::unique_ptr<Autoplay::Autoplayer> autoplay;
};

TEST_F(AutoplayerTest, WinsEveryLevelContinuesFromTheWinScreenAndEndsOnTheComingSoonScene) {
    Run(true);
    ASSERT_TRUE(autoplay->Ended());
    // Continue pays 100 coins per level and the wallet carries over the scene change, hence 100
    // and then 200. The first line already shows 100, so it is printed after the button has paid.
    EXPECT_THAT(lines, ElementsAre(MatchesRegex("level 1 L1 won [0-9]+ frames 100 coins"),
                                   MatchesRegex("level 2 L2 won [0-9]+ frames 200 coins"), "ended on Soon"));
    EXPECT_TRUE(autoplay->Succeeded());
    EXPECT_EQ(autoplay->EndScene(), "Soon");
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(AutoplayerTest, ALevelNotDecidedWithinTheBudgetCountsAsLostAndEndsTheRun) {
    Run(false, 300);
    ASSERT_TRUE(autoplay->Ended());
    // The pattern allows 300 to 309 frames, a little slack past the budget of 300. Continue is
    // never reached, so there are no coins, and the run ends on the level's own scene without
    // trying L2.
    EXPECT_THAT(lines, ElementsAre(MatchesRegex("level 1 L1 lost 30[0-9] frames 0 coins"), "ended on Quiz"));
    EXPECT_FALSE(autoplay->Succeeded());
    // A loss must not advance the progress: the current level is still the first.
    EXPECT_EQ(GameApplication::Instance()->GetLevelName(), "L1");
}

// The bottle's detectors are turned 12°, so that the solver's first aim (upright) lands it on
// its body and loses; the level reloads and the next aim, 8° over, lands it on its bottom. The
// lines report the wins with the frames of both attempts; each retry is one log line.
TEST_F(AutoplayerTest, ALevelLostByItsFirstAttemptIsWonByALaterOneAfterTheReload) {
    // The numbers follow from the 5° tolerance: upright is 12° off and lands on the body, while an
    // aim 8° over leaves 4° and lands on the bottom. The default options must therefore allow at
    // least two attempts.
    Run("Bottle", Filled(kBottle, {{"WIN_AREA", "\"Bottle/Tilt/Bottom\""}, {"TILT", "-12"}}), {});
    ASSERT_TRUE(autoplay->Ended());
    // An assertion, not an expectation, because lines[0] is read next and would be out of range if
    // nothing had been printed.
    ASSERT_THAT(lines, ElementsAre(MatchesRegex("level 1 L1 won [0-9]+ frames 100 coins"),
                                   MatchesRegex("level 2 L2 won [0-9]+ frames 200 coins"), "ended on Soon"));
    // Cutting the fixed prefix leaves text such as "345 frames 100 coins", and stoi stops at the
    // space, giving 345. The total must exceed 120 frames.
    EXPECT_GT(std::stoi(lines[0].substr(std::string("level 1 L1 won ").size())), 2 * 60);
    std::vector<std::string> retries;
    // Other log entries are ignored. The context is appended because the message is the same for
    // both levels, and the level id in it shows which one was retried.
    for (const Engine::LogEntry& entry : test.Logs()) {
        if (entry.message.find("lost; the level reloads") != std::string::npos) {
            retries.push_back(entry.message + " @" + entry.context);
        }
    }
    // Both configured levels are this scene: each loses its first attempt once.
    EXPECT_THAT(retries, ElementsAre("autoplay: attempt 1 lost; the level reloads for the next @L1",
                                     "autoplay: attempt 1 lost; the level reloads for the next @L2"));
}

// A bottle without its bottom detector can only land badly: every attempt is lost, one log line
// per retry, and the line reports the loss with the frames of all attempts.
TEST_F(AutoplayerTest, ALevelLostByEveryAttemptUpToTheCapCountsAsLost) {
    Autoplay::Autoplayer::Options options;
    // A small cap keeps the run short and fixes the number of retries expected below.
    options.maxAttempts = 3;
    Run("Bottle", Filled(kBottle, {{"WIN_AREA", "null"}, {"TILT", "0"}}), options);
    ASSERT_TRUE(autoplay->Ended());
    ASSERT_THAT(lines, ElementsAre(MatchesRegex("level 1 L1 lost [0-9]+ frames 0 coins"), "ended on Bottle"));
    // Three attempts of more than 120 frames on average make over 360, a total that a count
    // restarted at each reload would be unlikely to reach.
    EXPECT_GT(std::stoi(lines[0].substr(std::string("level 1 L1 lost ").size())), 3 * 2 * 60);
    int retries = 0;
    for (const Engine::LogEntry& entry : test.Logs()) {
        retries += entry.message.find("lost; the level reloads") != std::string::npos ? 1 : 0;
    }
    // Three attempts have two reloads between them; the third loss reaches the cap and ends the
    // run, so it logs no retry.
    EXPECT_EQ(retries, 2);
    EXPECT_FALSE(autoplay->Succeeded());
}

}  // namespace
