#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiGroup.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/level-flow/installers/AudioInstaller.h"
#include "game/level-flow/installers/EconomyInstaller.h"
#include "game/level-flow/installers/MiniGameContextInstaller.h"
#include "game/level-flow/installers/ProgressionAndSceneInstaller.h"
#include "game/level-flow/sequencer/ActionListStep.h"
#include "game/level-flow/sequencer/AdvanceProgressStep.h"
#include "game/level-flow/sequencer/CanvasGroupStep.h"
#include "game/level-flow/sequencer/DelayStep.h"
#include "game/level-flow/sequencer/MiniGameSequencer.h"
#include "game/level-flow/sequencer/PlayAudioStep.h"
#include "game/level-flow/sequencer/ReloadSceneStep.h"
#include "game/meta/AudioManager.h"
#include "game/records/GameSceneInfo.h"
#include "game/screens/ReloadSceneButton.h"
#include "game/tests/GameTestTypes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Seq = Quorvel::Sequences::Detail;

// What a level scene's component is handed, as it stands when the component starts.
class LevelProbe : public Engine::Component {
public:
    // Null until the level's context fills it in. This field and the handles below are not set by
    // the scene builder, only through the registration that follows the class.
    const GameSceneInfo* record = nullptr;
    Engine::Handle<MiniGameManager> gameManager;
    Engine::Handle<Economy::PlayerWallet> wallet;
    Engine::Handle<GameSceneManager> sceneManager;
    std::string seenAtStart;

protected:
    // Builds one string from whatever is present at this moment, so a late injection shows as a
    // gap. With everything in place it reads "L2 manager wallet scenes"; with nothing it reads "no
    // record".
    void OnStart() override {
        seenAtStart = (record != nullptr ? record->SceneId() : "no record") +
                      (gameManager ? " manager" : "") + (wallet ? " wallet" : "") +
                      (sceneManager ? " scenes" : "");
    }
};

GameSceneInfo Record(const std::string& scene, const std::string& id) {
    return GameSceneInfo{scene, id};
}

// The boot scene keeps the run's managers with their installers; "Quiz" is a level scene with a
// win sequence [win sound, 1 s, fade the panel in over 0.5 s, advance] and a lose sequence [wrong sound, 1 s,
// reload, mark] and a reload button; "Soon" is the coming-soon scene. Two level ids share the Quiz
// scene; "Tap" is built the same way and plays L3.
class LevelScenesTest : public ::testing::Test {
protected:
    LevelScenesTest() : test(0.25) {
        world.RegisterScene("Boot", [this](Engine::World& w) { BuildBoot(w); });
        world.RegisterScene("Quiz", [this](Engine::World& w) { BuildLevel(w); });
        world.RegisterScene("Tap", [this](Engine::World& w) { BuildLevel(w); });
        world.RegisterScene("Soon", [](Engine::World& w) { w.CreateObject("Coming soon"); });
        world.LoadSceneNow("Boot");
        app = GameApplication::Instance();
        app->GenerateLevelList({"L2", "L1"});
    }

    void BuildBoot(Engine::World& w) {
        Engine::SceneObject& run = w.CreateObject("Run");
        w.KeepAcrossScenes(run);
        run.AddComponent<GameApplication>();
        auto& progression = run.AddComponent<ProgressionManager>();
        progression.baseProgression = std::make_shared<GameSceneProgression>();
        progression.baseProgression->miniGames = {Record("Quiz", "L1"), Record("Quiz", "L2"),
                                                  Record("Tap", "L3")};
        progression.comingSoonScene = Record("Soon", "coming soon");
        scenes = &run.AddComponent<GameSceneManager>();
        auto& progressionInstaller = run.AddComponent<ProgressionAndSceneInstaller>();
        progressionInstaller.progressionManager = progression;
        progressionInstaller.sceneManager = *scenes;

        sfx = &run.AddComponent<Engine::AudioSource>();
        auto& audio = run.AddComponent<Audio::AudioManager>();
        audio.musicAudioSource = &run.AddComponent<Engine::AudioSource>();
        audio.musicClips = {Engine::AudioClip::Tone(5.0)};
        audio.sfxAudioSource = sfx;
        audio.sfxSecondaryAS = sfx;
        audio.wrongClips = {Engine::AudioClip::Tone(0.5, 220)};
        audio.winClips = {Engine::AudioClip::Tone(0.5, 660)};
        run.AddComponent<AudioInstaller>().audioManager = audio;
        run.AddComponent<EconomyInstaller>().playerWallet = run.AddComponent<Economy::PlayerWallet>();
    }

    void BuildLevel(Engine::World& w) {
        Engine::SceneObject& level = w.CreateObject("Level");
        auto& manager = level.AddComponent<MiniGameManager>();
        level.AddComponent<MiniGameContextInstaller>().miniGameManager = manager;
        probe = &w.CreateObject("Probe").AddComponent<LevelProbe>();

        auto& win = w.CreateObject("Win").AddComponent<Seq::MiniGameSequencer>();
        win.sequenceType = Seq::GameSequenceType::win;
        auto& winSound = w.CreateObject("Win sound").AddComponent<Seq::PlayAudioStep>();
        winSound.audioType = Seq::AudioClipType::win;
        panel = &w.CreateObject("Panel").AddComponent<Engine::UiGroup>();
        panel->SetOpacity(0.0f);
        auto& fade = w.CreateObject("Fade").AddComponent<Seq::CanvasGroupStep>();
        fade.canvasGroup = panel;
        fade.targetAlpha = 1.0f;
        fade.duration = 0.5f;
        win.steps = {&winSound, &Delay(w), &fade,
                     &w.CreateObject("Advance").AddComponent<Seq::AdvanceProgressStep>()};

        auto& lose = w.CreateObject("Lose").AddComponent<Seq::MiniGameSequencer>();
        lose.sequenceType = Seq::GameSequenceType::lose;
        auto& wrongSound = w.CreateObject("Wrong sound").AddComponent<Seq::PlayAudioStep>();
        wrongSound.audioType = Seq::AudioClipType::wrong;
        auto& mark = w.CreateObject("After reload").AddComponent<Seq::ActionListStep>();
        mark.actions.AddListener([this] { journal.push_back("step after the reload"); });
        lose.steps = {&wrongSound, &Delay(w), &w.CreateObject("Reload").AddComponent<Seq::ReloadSceneStep>(),
                      &mark};
        w.CreateObject("Reload button").AddComponent<UI::ReloadSceneButton>();
    }

    // Makes a new object on each call, so the win and lose sequences have a delay each and share
    // no state.
    static Seq::DelayStep& Delay(Engine::World& w) {
        auto& delay = w.CreateObject("Delay").AddComponent<Seq::DelayStep>();
        delay.delay = 1.0f;
        return delay;
    }

    MiniGameManager& Manager() const { return *world.FindComponent<MiniGameManager>(); }
    // True only while the effects source is playing the first clip of the list, compared as the
    // same clip object and not by content. The list must not be empty.
    bool Playing(const std::vector<std::shared_ptr<const Engine::AudioClip>>& clips) const {
        return sfx->IsPlaying() && sfx->clip == clips.front();
    }
    const Audio::AudioManager& Sounds() const { return *world.FindComponent<Audio::AudioManager>(); }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    GameApplication* app = nullptr;
    // This pointer and the one to the effects source are set once by Boot. The probe and the panel
    // are null until the first level is built and change with each load.
    GameSceneManager* scenes = nullptr;
    Engine::AudioSource* sfx = nullptr;
    LevelProbe* probe = nullptr;
    Engine::UiGroup* panel = nullptr;
    std::vector<std::string> journal;
};

TEST_F(LevelScenesTest, EachLevelLoadsItsSceneWithItsOwnRecordThenTheComingSoonScene) {
    scenes->LoadCurrentLevel();
    EXPECT_EQ(world.ActiveSceneName(), "Boot");  // at the end of the frame
    test.Step();
    ASSERT_EQ(world.ActiveSceneName(), "Quiz");
    // The load finished at the end of the previous frame; components start in this one, so the
    // probe's string can be read only now.
    test.Step();
    // Installed and injected before anything started.
    EXPECT_EQ(probe->seenAtStart, "L2 manager wallet scenes");
    EXPECT_EQ(probe->gameManager.Get(), &Manager());

    Manager().Win();
    // Exactly the length of the win sequence, 1 s of delay and 0.5 s of fade, after which the
    // advance has run.
    test.StepSeconds(1.5);
    EXPECT_EQ(app->LevelIndexPos(), 1);
    EXPECT_EQ(probe->record->SceneId(), "L2");  // the scene keeps the record it was set up with

    // Both levels use the same scene name, so the name alone cannot show that a load happened. The
    // handle going null does.
    const Engine::Handle<MiniGameManager> first = &Manager();
    scenes->LoadCurrentLevel();
    test.Step(2);  // loaded at the end of the first frame, started in the second
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Quiz");
    EXPECT_EQ(probe->record->SceneId(), "L1");

    Manager().Win();
    test.StepSeconds(1.5);
    // Both ids have been won, so the position is past the end of the list and the current level
    // resolves to the coming-soon scene.
    scenes->LoadCurrentLevel();
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Soon");
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(LevelScenesTest, TheWinSequencePlaysTheSoundWaitsASecondFadesThePanelInThenAdvances) {
    scenes->LoadCurrentLevel();
    test.Step(2);
    // The number of running tweens shows when the fade is active: none during the delay, one from
    // the frame in which the fade begins.
    const auto& tweens = Engine::TweenSystem::Of(world);
    Manager().Win();  // at 0.5 s
    EXPECT_TRUE(Playing(Sounds().winClips));
    // Three frames, from 0.5 s to 1.25 s, which is one frame short of the end of the delay.
    test.StepSeconds(0.75);
    EXPECT_EQ(tweens.RunningCount(), 0u);
    test.Step();  // 1.5 s: the delay is over and the fade starts from where the panel is
    EXPECT_EQ(tweens.RunningCount(), 1u);
    EXPECT_FLOAT_EQ(panel->Opacity(), 0.0f);
    // At 1.75 s the fade has run 0.25 s of its 0.5 s, so t = 0.5, and out-quad gives 1 - (1 - 0.5)
    // * (1 - 0.5) = 0.75. A linear fade would give 0.5.
    test.Step();
    EXPECT_FLOAT_EQ(panel->Opacity(), 0.75f);  // half-way, out-quad
    EXPECT_EQ(app->LevelIndexPos(), 0);
    test.Step();  // 2 s: the fade completes, and the level is recorded at once
    EXPECT_FLOAT_EQ(panel->Opacity(), 1.0f);
    EXPECT_EQ(app->LevelIndexPos(), 1);
    // The saved entry is the hash of the level id and not of the scene name, which two levels
    // share.
    EXPECT_EQ(app->SavedLevelHashes().count(LevelHash::Of("L2")), 1u);
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(LevelScenesTest, LosingPlaysTheLoseSequenceOnlyAndItsReloadGivesAFreshLevel) {
    scenes->LoadCurrentLevel();
    test.Step(2);
    const Engine::Handle<MiniGameManager> lost = &Manager();
    Manager().Lose();
    EXPECT_TRUE(Playing(Sounds().wrongClips));
    test.StepSeconds(1.0);  // the reload takes effect at the end of the frame its step ran in

    EXPECT_EQ(lost, nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Quiz");
    // Read from the new manager, which must not carry over the finished state of the lost one.
    EXPECT_FALSE(Manager().finished);
    EXPECT_EQ(probe->record->SceneId(), "L2");
    EXPECT_EQ(app->LevelIndexPos(), 0);  // the win sequence did not run
    // Well beyond the length of either sequence, so a step still waiting to run would have shown
    // itself by now.
    test.StepSeconds(3.0);
    EXPECT_THAT(journal, IsEmpty());  // nothing after the reload step ran
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(LevelScenesTest, AReloadAfterTheWinsAdvanceLoadsTheCurrentLevelWithItsOwnRecord) {
    app->GenerateLevelList({"L2", "L3", "L1"});
    // Not advanced: a scene opened by name (not the current level's) reloads as itself.
    world.LoadSceneNow("Tap");
    world.FindComponent<UI::ReloadSceneButton>()->Submit();
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Tap");

    scenes->LoadCurrentLevel();
    test.Step(2);
    ASSERT_EQ(probe->record->SceneId(), "L2");
    // The level's reload button, then the reload step, each after the win sequence advanced.
    const struct {
        std::function<void()> reload;
        std::string scene, record;
    } reloads[] = {
        {[this] { world.FindComponent<UI::ReloadSceneButton>()->Submit(); }, "Tap", "L3"},
        {[this] { world.FindComponent<Seq::ReloadSceneStep>()->StartStep(); }, "Quiz", "L1"},
    };
    for (const auto& c : reloads) {
        Manager().Win();
        test.StepSeconds(1.5);
        c.reload();
        test.Step(2);
        EXPECT_EQ(world.ActiveSceneName(), c.scene);
        EXPECT_EQ(probe->record->SceneId(), c.record);
        EXPECT_FALSE(Manager().finished);
    }
    // Winning the reloaded level records the level it played.
    Manager().Win();
    test.StepSeconds(1.5);
    EXPECT_TRUE(app->IsAtEndLevel());
    EXPECT_EQ(app->SavedLevelHashes(),
              (std::set<LevelHash>{LevelHash::Of("L1"), LevelHash::Of("L2"), LevelHash::Of("L3")}));
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(LevelScenesTest, TheInstallersBindTheirEditorInstancesAndReportMissingOnes) {
    // A level scene whose context installer lost its manager, and a boot whose progression
    // installer is empty: each missing instance is named, the scene still loads.
    world.RegisterScene("Broken", [](Engine::World& w) {
        // Both installers are added with their fields left unset. The two on the second object are
        // reported separately, so one absent instance does not hide the other.
        w.CreateObject("Installer").AddComponent<MiniGameContextInstaller>();
        w.CreateObject("Empty").AddComponent<ProgressionAndSceneInstaller>();
    });
    // Loads at once and not at the end of a frame, so the messages can be checked without
    // stepping. Each one names the scene as its context.
    world.LoadSceneNow("Broken");
    EXPECT_TRUE(
        test.Logged("MiniGameManager cannot be bound in the context Broken: the instance is missing"));
    EXPECT_TRUE(test.Logged("ProgressionManager cannot be bound in the context Broken"));
    EXPECT_TRUE(test.Logged("GameSceneManager cannot be bound in the context Broken"));
}

}  // namespace

void RegisterLevelScenesTestTypes(Engine::TypeRegistry& registry) {
    registry.Register<LevelProbe, Engine::Component>("LevelScenesTestProbe")
        .Injected("record", &LevelProbe::record)
        .Injected("gameManager", &LevelProbe::gameManager)
        .Injected("wallet", &LevelProbe::wallet)
        .Injected("sceneManager", &LevelProbe::sceneManager);
}
