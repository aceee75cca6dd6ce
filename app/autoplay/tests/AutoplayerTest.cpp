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

// A cannon level that cannot be won: its one ball falls short of the zone, the cannon manager
// submits the fill answer as wrong and the lose sequence reloads the scene.
constexpr std::string_view kShortCannon = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fields": {"halfHeight": 5}}]},
    {"name": "Level", "components": [
        {"type": "SequencePuzzleManager", "fields": {"sequencedAnswers": ["Fill"], "canLose": true}},
        {"type": "MiniGameContextInstaller", "fields": {"miniGameManager": "Level"}}]},
    {"name": "Fill", "components": [{"type": "FillAnswer", "fields": {
        "detectors": ["Zone"], "detectionLayer": 8, "limitTimeColliding": 0.3}}]},
    {"name": "Zone", "transform": {"position": [4, 4]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [0.5, 0.5], "isTrigger": true}}, {"type": "TriggerDetector"}]},
    {"name": "Cannon", "components": [
        {"type": "CircleCollider", "fields": {"radius": 0.5, "isTrigger": true}},
        {"type": "CannonManger", "fields": {"fillAnswer": "Fill"}},
        {"type": "Spawner", "fields": {"template": "Cannon/Ball", "countCopies": 1}},
        {"type": "PressActions", "fields": {"onPressBegin": [{"target": "Cannon", "method": "Tap"}],
                                            "onPressEnd": [{"target": "Cannon", "method": "EndTap"}]}}],
     "children": [{"name": "Ball", "layer": 3, "components": [
        {"type": "Body2D"}, {"type": "CircleCollider", "fields": {"radius": 0.2}}]}]},
    {"name": "Lose", "components": [{"type": "MiniGameSequencer", "fields": {"sequenceType": "lose",
        "steps": ["Lose/Reload"]}}],
     "children": [{"name": "Reload", "components": [{"type": "ReloadSceneStep"}]}]}]})";

class AutoplayerTest : public ::testing::Test {
protected:
    AutoplayerTest() { Engine::StandardServices::Install(world); }

    void Write(const std::string& path, std::string_view text) const {
        const std::filesystem::path file = content / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Boots on an empty scene, configures two levels and lets the autoplay play from there.
    void Run(bool winnable, std::int64_t levelFrameBudget = 3600, std::int32_t attempts = 20,
             std::string_view level = {}) {
        std::string quiz(level.empty() ? kQuiz : level);
        if (const auto at = quiz.find("RIGHT_2_ACTIVE"); at != std::string::npos) {
            quiz.replace(at, std::string_view("RIGHT_2_ACTIVE").size(), winnable ? "true" : "false");
        }
        GameTesting::WriteRunWideContent(content);
        Write("levels/progression.json", kProgression);
        Write("scenes/Boot.json", R"({"objects": []})");
        Write("scenes/Soon.json", R"({"objects": []})");
        Write("scenes/Quiz.json", quiz);
        Engine::AssetStore::Of(world).SetRoot(content);
        Engine::SceneCatalog::Of(world).RegisterFolder();
        world.LoadSceneNow("Boot");

        Autoplay::Autoplayer::Options options;
        options.levelFrameBudget = levelFrameBudget;
        options.attempts = attempts;
        options.print = [this](const std::string& line) { lines.push_back(line); };
        options.continueButton = [](Engine::World& w) {
            return Engine::Handle<UI::ButtonBase>(w.FindComponent<UI::ActionButton>());
        };
        options.quitAtEnd = false;
        autoplay = std::make_unique<Autoplay::Autoplayer>(world, options);
        autoplay->Start();
        GameApplication::Instance()->GenerateLevelList({"L1", "L2"});
        world.FindComponent<GameSceneManager>()->LoadCurrentLevel();
        for (int frame = 0; frame < 20000 && !autoplay->Ended(); ++frame) {
            test.Step();
        }
    }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    std::filesystem::path content = test.DataFolder() / "content";
    std::vector<std::string> lines;
    std::unique_ptr<Autoplay::Autoplayer> autoplay;
};

TEST_F(AutoplayerTest, WinsEveryLevelContinuesFromTheWinScreenAndEndsOnTheComingSoonScene) {
    Run(true);
    ASSERT_TRUE(autoplay->Ended());
    EXPECT_THAT(lines, ElementsAre(MatchesRegex("level 1 L1 won [0-9]+ frames 100 coins"),
                                   MatchesRegex("level 2 L2 won [0-9]+ frames 200 coins"), "ended on Soon"));
    EXPECT_TRUE(autoplay->Succeeded());
    EXPECT_EQ(autoplay->EndScene(), "Soon");
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(AutoplayerTest, ALevelNotDecidedWithinTheBudgetCountsAsLostAndEndsTheRun) {
    Run(false, 300);
    ASSERT_TRUE(autoplay->Ended());
    EXPECT_THAT(lines, ElementsAre(MatchesRegex("level 1 L1 lost 30[0-9] frames 0 coins"), "ended on Quiz"));
    EXPECT_FALSE(autoplay->Succeeded());
    EXPECT_EQ(GameApplication::Instance()->GetLevelName(), "L1");
}

TEST_F(AutoplayerTest, ALostLevelThatReloadsIsPlayedAgainUpToTheAttemptsWithALogLineForEachRetry) {
    Run(false, 3600, 3, kShortCannon);
    ASSERT_TRUE(autoplay->Ended());
    // One line for the level, over all three plays (each at least the fill answer's 0.3 s).
    ASSERT_THAT(lines, ElementsAre(MatchesRegex("level 1 L1 lost [0-9]+ frames 0 coins"), "ended on Quiz"));
    const std::int64_t frames = std::stoll(lines[0].substr(std::string_view("level 1 L1 lost ").size()));
    EXPECT_GT(frames, 3 * 18);
    std::vector<std::string> retries;
    for (const Engine::LogEntry& entry : test.Logs()) {
        if (entry.message.starts_with("autoplay: the level was lost and reloads")) {
            retries.push_back(entry.context);
        }
    }
    EXPECT_THAT(retries, ElementsAre("L1 attempt 2", "L1 attempt 3"));
    EXPECT_FALSE(autoplay->Succeeded());
}

}  // namespace
