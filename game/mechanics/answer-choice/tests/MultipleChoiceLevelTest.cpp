/*
 * Plays a small multiple-choice level from start to finish through simulated finger taps. The
 * fixture writes the content to disk, boots the game and loads the first level; each test then
 * taps answers, checks the manager and the sounds at once, and steps time forward until the win or
 * lose sequence has run. Saved progress is reloaded at the end, so the tests cover what was stored
 * as well as what is in memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/StandardServices.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/UiGroup.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/LevelHash.h"
#include "game/mechanics/answer-choice/MultipleChoiceManager.h"
#include "game/meta/AudioManager.h"
#include "game/testing/RunWideContent.h"

namespace {

using InGame::MultipleChoice::MultipleChoiceManager;
using ::testing::IsEmpty;

// Both levels use the same scene and differ only in their id, so a move from L1 to L2 shows in the
// level position and name, not in the scene name.
constexpr std::string_view kProgression = R"({"type": "GameSceneProgression", "fields": {"miniGames": [
    {"sceneName": "Quiz", "sceneId": "L1"}, {"sceneName": "Quiz", "sceneId": "L2"}]}})";

// A multiple-choice level: two right answers at the top, two wrong ones at the bottom; the win
// sequence plays the win sound, waits, fades the panel in and advances; the lose sequence plays
// the wrong sound, waits and reloads.
constexpr std::string_view kQuiz = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fields": {"halfHeight": 5}}]},
    {"name": "Level", "components": [
        {"type": "MultipleChoiceManager", "fields": {
            "rightAnswers": ["Answers/Right 1", "Answers/Right 2"],
            "wrongAnswers": ["Answers/Wrong 1", "Answers/Wrong 2"]}},
        {"type": "MiniGameContextInstaller", "fields": {"miniGameManager": "Level"}}]},
    {"name": "Answers", "children": [
        {"name": "Right 1", "transform": {"position": [-2, 2]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1]}}, {"type": "MultipleChoiceObject"}]},
        {"name": "Right 2", "transform": {"position": [2, 2]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1]}}, {"type": "MultipleChoiceObject"}]},
        {"name": "Wrong 1", "transform": {"position": [-2, -2]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1]}}, {"type": "MultipleChoiceObject"}]},
        {"name": "Wrong 2", "transform": {"position": [2, -2]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1]}}, {"type": "MultipleChoiceObject"}]}]},
    {"name": "Panel", "components": [{"type": "UiGroup", "fields": {"opacity": 0}}]},
    {"name": "Win", "components": [{"type": "MiniGameSequencer", "fields": {"sequenceType": "win",
        "steps": ["Win/Sound", "Win/Wait", "Win/Fade", "Win/Advance"]}}],
     "children": [
        {"name": "Sound", "components": [{"type": "PlayAudioStep", "fields": {"audioType": "win"}}]},
        {"name": "Wait", "components": [{"type": "DelayStep", "fields": {"delay": 1}}]},
        {"name": "Fade", "components": [{"type": "CanvasGroupStep",
            "fields": {"canvasGroup": "Panel", "targetAlpha": 1, "duration": 0.5}}]},
        {"name": "Advance", "components": [{"type": "AdvanceProgressStep"}]}]},
    {"name": "Lose", "components": [{"type": "MiniGameSequencer", "fields": {"sequenceType": "lose",
        "steps": ["Lose/Sound", "Lose/Wait", "Lose/Reload"]}}],
     "children": [
        {"name": "Sound", "components": [{"type": "PlayAudioStep", "fields": {"audioType": "wrong"}}]},
        {"name": "Wait", "components": [{"type": "DelayStep", "fields": {"delay": 1}}]},
        {"name": "Reload", "components": [{"type": "ReloadSceneStep"}]}]}]})";

// Each test gets a new fixture, and so its own world, content folder and running game, with the
// first level already loaded.
class MultipleChoiceLevelTest : public ::testing::Test {
protected:
    MultipleChoiceLevelTest() {
        // The steps build on each other: services first, then the files, then the root, then the
        // catalogue that registers them, and only then the first scene.
        Engine::StandardServices::Install(world);
        GameTesting::WriteRunWideContent(content);
        Write("levels/progression.json", kProgression);
        Write("scenes/Boot.json", R"({"objects": []})");
        Write("scenes/Quiz.json", kQuiz);
        Engine::AssetStore::Of(world).SetRoot(content);
        catalog.RegisterFolder();
        world.LoadSceneNow("Boot");
        // Fetched only after Boot has been loaded; until then app stays null.
        app = GameApplication::Instance();
        app->GenerateLevelList({"L1", "L2"});
        world.FindComponent<GameSceneManager>()->LoadCurrentLevel();
        // The level has to be up within these two frames, since the tests use its manager straight
        // away.
        test.Step(2);
    }

    void Write(const std::string& path, std::string_view text) const {
        // Paths are relative to the content folder, and missing parent folders are created on the
        // way, so scenes and levels need no setup of their own.
        const std::filesystem::path file = content / path;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends as they are on each platform, and the temporary stream
        // closes the file before the next statement.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Looked up anew on each call, because a reload replaces the manager. The level scene must be
    // loaded, as the result is dereferenced.
    MultipleChoiceManager& Manager() const { return *world.FindComponent<MultipleChoiceManager>(); }
    // A finger down on the answer's place on the screen, and up again the next frame.
    void Tap(const std::string& name) {
        const Engine::Transform* answer = world.FindObject("Answers")->GetTransform().Find(name);
        // Pointer input is given in screen coordinates, so the answer's world position goes
        // through the main camera. The answers sit at 2 or -2 on each axis, within the camera's
        // half height of 5.
        const Engine::Vector2 at = Engine::Camera::Main(world)->WorldToScreen(answer->Position());
        Engine::Input& input = Engine::Input::Of(world);
        input.PointerDown(0, at);
        // Down and up fall in separate frames, so the game sees a press and then a release.
        test.Step();
        input.PointerUp(0, at);
        test.Step();
    }
    // The source is the name of a child of the Run object that has an AudioSource, and clips must
    // hold at least one entry. Only the first clip of the list counts as a match.
    bool Playing(std::string_view source, const Audio::AudioManager::ClipList& clips) const {
        const auto* player = world.FindObject("Run")
                                 ->GetTransform()
                                 .Find(source)
                                 ->Object()
                                 .GetComponent<Engine::AudioSource>();
        return player->IsPlaying() && player->clip == clips.front();
    }
    const Audio::AudioManager& Sounds() const { return *world.FindComponent<Audio::AudioManager>(); }

    // Members are initialised in the order they are declared, and world, content and catalog are
    // all derived from test, so test has to stay first.
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    std::filesystem::path content = test.DataFolder() / "content";
    Engine::SceneCatalog& catalog = Engine::SceneCatalog::Of(world);
    GameApplication* app = nullptr;
};

TEST_F(MultipleChoiceLevelTest, TappingBothRightAnswersWinsRecordsTheLevelAndMovesOn) {
    ASSERT_EQ(world.ActiveSceneName(), "Quiz");
    // The quiz document sets no target; the 2 matches its two right answers.
    EXPECT_EQ(Manager().TargetProgress, 2);
    Tap("Right 1");
    // Progress counts answers and is not a fraction: one of two gives 1, not 0.5.
    EXPECT_FLOAT_EQ(Manager().Progress(), 1.0f);
    EXPECT_TRUE(Playing("Effects", Sounds().correctClips));
    Tap("Right 2");
    EXPECT_TRUE(Manager().finished);
    EXPECT_TRUE(Playing("Fanfare", Sounds().winClips));
    // Winning alone does not move the game on; that waits for the last step of the win sequence.
    EXPECT_EQ(app->LevelIndexPos(), 0);

    // The delay of 1 s and the fade of 0.5 s make 1.5 s, which leaves 0.1 s for the advance.
    test.StepSeconds(1.6);  // the delay, then the fade; the advance ends the sequence
    EXPECT_FLOAT_EQ(world.FindObject("Panel")->GetComponent<Engine::UiGroup>()->Opacity(), 1.0f);
    EXPECT_EQ(app->LevelIndexPos(), 1);
    EXPECT_EQ(app->GetLevelName(), "L2");
    app->LoadData();  // what "game.bin" holds now
    // Completed levels are stored under the hash of their id, L1, not of the scene name that both
    // levels share.
    EXPECT_EQ(app->SavedLevelHashes().count(LevelHash::Of("L1")), 1u);
    EXPECT_THAT(catalog.Errors(), IsEmpty());
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(MultipleChoiceLevelTest, AWrongTapLosesAndTheLevelReloadsWithAFreshManager) {
    // A handle rather than a reference, so that it can still be asked after the reload whether the
    // old manager is gone.
    const Engine::Handle<MultipleChoiceManager> lost = &Manager();
    // A right answer comes first, so that the zero progress checked after the reload proves a
    // reset.
    Tap("Right 1");
    Tap("Wrong 2");
    EXPECT_TRUE(lost->finished);
    EXPECT_TRUE(Playing("Effects", Sounds().wrongClips));
    // The lose sequence waits 1 s, so 1.1 s is enough to reach its reload step.
    test.StepSeconds(1.1);  // the delay, then the reload at the end of that frame

    EXPECT_EQ(lost, nullptr);
    // Fatal, because the checks below need the manager of the reloaded scene.
    ASSERT_EQ(world.ActiveSceneName(), "Quiz");
    EXPECT_FALSE(Manager().finished);
    EXPECT_EQ(Manager().Progress(), 0.0f);
    EXPECT_EQ(Manager().rightAnswers.size(), 2u);
    EXPECT_EQ(app->LevelIndexPos(), 0);
    app->LoadData();
    // A lost level must leave no trace in the saved data.
    EXPECT_THAT(app->SavedLevelHashes(), IsEmpty());
    test.Step();
    Tap("Right 1");  // the fresh level plays
    // The count is 1 and not 2: the right tap before the loss went with the old manager.
    EXPECT_FLOAT_EQ(Manager().Progress(), 1.0f);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

}  // namespace
