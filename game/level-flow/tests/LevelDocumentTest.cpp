/*
 * Writes a small game as JSON files, registers its scenes and plays it through one win and one
 * loss. The fixture's constructor prepares the files and the catalog, so the test body starts with
 * a world ready to load "Boot". From there the test loads the current level, triggers a sequence
 * through the manager in the scene, steps the world and reads the outcome. Both levels share the
 * scene "Quiz", so progress shows in the level index and not in the scene name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/UiGroup.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/testing/RunWideContent.h"

namespace {

using ::testing::IsEmpty;

// The progression list as an asset file, and a level scene whose win sequence shows a panel, waits,
// fades it in, sets the progress through an action list and advances; its lose sequence reloads.
constexpr std::string_view kProgression = R"({"type": "GameSceneProgression", "fields": {"miniGames": [
    {"sceneName": "Quiz", "sceneId": "L1"}, {"sceneName": "Quiz", "sceneId": "L2"}]}})";

// Steps are named by parent and child, so "Win/Show" is the child Show of Win. The panel starts
// inactive and at opacity 0, so both the toggle and the fade leave a change to check.
constexpr std::string_view kQuiz = R"({"objects": [
    {"name": "Level", "components": [{"type": "MiniGameManager"},
        {"type": "MiniGameContextInstaller", "fields": {"miniGameManager": "Level"}}]},
    {"name": "Panel", "active": false, "components": [{"type": "UiGroup", "fields": {"opacity": 0}}]},
    {"name": "Win", "components": [{"type": "MiniGameSequencer", "fields": {"sequenceType": "win",
        "steps": ["Win/Show", "Win/Wait", "Win/Fade", "Win/Note", "Win/Advance"]}}],
     "children": [
        {"name": "Show", "components": [{"type": "ToggleObjectsStep", "fields": {"objectsToEnable": ["Panel"]}}]},
        {"name": "Wait", "components": [{"type": "DelayStep", "fields": {"delay": 0.5}}]},
        {"name": "Fade", "components": [{"type": "CanvasGroupStep",
            "fields": {"canvasGroup": "Panel", "targetAlpha": 1, "duration": 0.5}}]},
        {"name": "Note", "components": [{"type": "ActionListStep",
            "fields": {"actions": [{"target": "Level", "method": "SetProgress", "argument": 0.5}]}}]},
        {"name": "Advance", "components": [{"type": "AdvanceProgressStep"}]}]},
    {"name": "Lose", "components": [{"type": "MiniGameSequencer", "fields": {"sequenceType": "lose",
        "steps": ["Lose/Reload"]}}],
     "children": [{"name": "Reload", "components": [{"type": "ReloadSceneStep"}]}]}]})";

class LevelDocumentTest : public ::testing::Test {
protected:
    // The files are written and the root is set before RegisterFolder is called on the catalog.
    LevelDocumentTest() {
        GameTesting::WriteRunWideContent(content);
        Write("levels/progression.json", kProgression);
        Write("scenes/Boot.json", R"({"objects": []})");
        Write("scenes/Quiz.json", kQuiz);
        Engine::AssetStore::Of(world).SetRoot(content);
        catalog.RegisterFolder();
    }

    void Write(const std::string& path, std::string_view text) const {
        const std::filesystem::path file = content / path;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next call.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Looks the manager up anew on each call, so it follows a scene reload. The result is
    // dereferenced unchecked: call it only while a scene with a manager is loaded.
    MiniGameManager& Manager() const { return *world.FindComponent<MiniGameManager>(); }

    // Declaration order matters: the three members below are initialised from this world, directly
    // or through the reference.
    Engine::Testing::TestWorld test{0.25};
    Engine::World& world = test.GetWorld();
    std::filesystem::path content = test.DataFolder() / "content";
    Engine::SceneCatalog& catalog = Engine::SceneCatalog::Of(world);
};

TEST_F(LevelDocumentTest, ScenesWrittenAsDocumentsWireTheProgressionSequencesAndInstallers) {
    world.LoadSceneNow("Boot");
    const auto& progression = *world.FindComponent<ProgressionManager>();
    EXPECT_EQ(progression.SceneNameMap().size(), 2u);
    EXPECT_EQ(progression.comingSoonScene.SceneName(), "Soon");
    GameApplication::Instance()->GenerateLevelList({"L2", "L1"});
    world.FindComponent<GameSceneManager>()->LoadCurrentLevel();
    test.Step(2);
    // A fatal check, because Manager() below needs the Quiz scene.
    ASSERT_EQ(world.ActiveSceneName(), "Quiz");

    Manager().Win();
    const Engine::SceneObject& panel = *world.FindObject("Panel");
    EXPECT_TRUE(panel.ActiveSelf());
    // The wait of 0.5 and the fade of 0.5 add up to this 1.0; the note and the advance follow in
    // the same stretch.
    test.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(panel.GetComponent<Engine::UiGroup>()->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(Manager().Progress(), 0.5f);
    EXPECT_EQ(GameApplication::Instance()->LevelIndexPos(), 1);

    world.FindComponent<GameSceneManager>()->LoadCurrentLevel();
    test.Step(2);
    // The scene is "Quiz" before and after the loss, so the name can't prove a reload. The handle
    // reading as null does: the old manager is gone.
    const Engine::Handle<MiniGameManager> lost = &Manager();
    Manager().Lose();
    test.Step();
    EXPECT_EQ(lost, nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Quiz");
    EXPECT_EQ(GameApplication::Instance()->LevelIndexPos(), 1);
    EXPECT_THAT(catalog.Errors(), IsEmpty());
    EXPECT_THAT(test.Errors(), IsEmpty());
}

}  // namespace
