// Tests of the shipped level content, played through the engine's touch input as a player would.
//
// Sections:
//   the run-wide managers  the managers the level scenes expect, made here, not from the run-wide document
//   the player's finger    presses, moves, taps and drags
//   solving a level        the right answers read from each level's own components, played one by one;
//                          the tap and timing levels by what their objects show
//   lookups                the HUD's parts, a level's scene, the run-wide managers
//   the content            every configured level has a scene and its texts in every language
//   playing the levels     every level won in turn up to coming soon; a wrong tap, a wrong drop
//   the store              opened over the frozen level, a background bought and worn, closed
//   the screens            a live switch of language reaches every text; the coming-soon scene
//                          shows the coin balance and the settings
//   the levels' moments    the lose moment of the sequence level, wrong food sent home, balls that
//                          count only inside a glass, wins shown in the levels' own objects

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/time/Time.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/TextAsset.h"
#include "engine/testing/TestFinger.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiGroup.h"
#include "game/level-flow/AnalyticsManager.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/level-flow/answers/CollisionPuzzleAnswer.h"
#include "game/level-flow/answers/DraggableObject.h"
#include "game/level-flow/answers/DraggablePuzzleAnswer.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/level-flow/answers/ScratchablePuzzleAnswer.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/level-flow/answers/TappedPuzzleAnswer.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/level-flow/installers/AudioInstaller.h"
#include "game/level-flow/installers/BackendInstaller.h"
#include "game/level-flow/installers/EconomyInstaller.h"
#include "game/level-flow/installers/InputInstaller.h"
#include "game/level-flow/installers/LocalizationInstaller.h"
#include "game/level-flow/installers/MetaGameInstaller.h"
#include "game/level-flow/installers/ProgressionAndSceneInstaller.h"
#include "game/mechanics/answer-choice/MultipleChoiceManager.h"
#include "game/mechanics/answer-choice/MultipleChoiceObject.h"
#include "game/mechanics/answer-choice/SequencePuzzleManager.h"
#include "game/mechanics/answer-choice/WouldYouRatherManager.h"
#include "game/mechanics/find-the-ball/FindTheBallCup.h"
#include "game/mechanics/find-the-ball/FindTheBallManager.h"
#include "game/mechanics/flip-the-bottle/BottleObject.h"
#include "game/mechanics/flip-the-bottle/FlipBottleManager.h"
#include "game/mechanics/tap-timing/BeardObject.h"
#include "game/mechanics/tap-timing/CutTheBeardManager.h"
#include "game/mechanics/tap-timing/RythmGameManager.h"
#include "game/mechanics/tap-timing/RythmObject.h"
#include "game/mechanics/tap-timing/TimedTapManager.h"
#include "game/mechanics/tap-timing/TimedTapObject.h"
#include "game/meta/AudioManager.h"
#include "game/meta/EquipableDataBackground.h"
#include "game/meta/InputManager.h"
#include "game/meta/LocalizationManager.h"
#include "game/meta/LocalizationTextType.h"
#include "game/meta/LocalizedText.h"
#include "game/meta/UnlockablesManager.h"
#include "game/screens/PositiveText.h"
#include "game/screens/store/ToggleEquipmentButton.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace {

using ::testing::IsEmpty;

constexpr const char* kProgression = "levels/Progression.json";
constexpr const char* kTexts = "localization/Texts.tsv";
constexpr const char* kComingSoon = "ComingSoon";

// Reads relative to the content folder, in binary so that the bytes arrive unaltered. A file that
// cannot be opened gives an empty string and raises no error at this point.
std::string ReadContent(const std::string& path) {
    std::ifstream file(Engine::Testing::TestWorld::ContentFolder() / path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The order of the array is the order of play: the tests compare position i of this list with the
// i-th level reached. The file is read again on each call.
std::vector<std::string> ConfiguredLevels() {
    const Engine::Json config = Engine::Json::parse(ReadContent("config/default-config.json"));
    return config.at("levelsData").get<std::vector<std::string>>();
}

// The real level scenes and progression asset of content/, with the run-wide managers they
// expect made here (so the test does not depend on what else the run-wide document holds), played
// through the engine's touch input the way a player would, from what each level's own components
// say is right.
class LevelContentTest : public ::testing::Test {
protected:
    // ---- the run-wide managers ----

    LevelContentTest() {
        Engine::Input::Of(world).SetScreenSize({1080, 1920});
        Engine::AssetStore::Of(world).SetRoot(Engine::Testing::TestWorld::ContentFolder());
        catalog.SetRunWideDocument("");
        catalog.RegisterFolder();
        world.RegisterScene("Boot", [this](Engine::World& w) { BuildRunWide(w); });
        world.LoadSceneNow("Boot");
        app = GameApplication::Instance();
        app->GenerateLevelList(ConfiguredLevels());
    }

    void BuildRunWide(Engine::World& w) {
        Engine::SceneObject& run = w.CreateObject("Run");
        w.KeepAcrossScenes(run);
        run.AddComponent<GameApplication>();
        auto& progression = run.AddComponent<ProgressionManager>();
        progression.baseProgression = Engine::AssetStore::Of(w).Load<GameSceneProgression>(kProgression);
        progression.comingSoonScene = GameSceneInfo{kComingSoon, "coming soon"};
        auto& scenes = run.AddComponent<GameSceneManager>();
        auto& progressionInstaller = run.AddComponent<ProgressionAndSceneInstaller>();
        progressionInstaller.progressionManager = progression;
        progressionInstaller.sceneManager = scenes;

        auto& audio = run.AddComponent<Audio::AudioManager>();
        audio.musicAudioSource = &run.AddComponent<Engine::AudioSource>();
        audio.sfxAudioSource = &run.AddComponent<Engine::AudioSource>();
        audio.sfxSecondaryAS = &run.AddComponent<Engine::AudioSource>();
        audio.musicClips = {Engine::AudioClip::Tone(5.0)};
        audio.correctClips = {Engine::AudioClip::Tone(0.2, 880)};
        audio.wrongClips = {Engine::AudioClip::Tone(0.2, 220)};
        audio.winClips = {Engine::AudioClip::Tone(0.5, 660)};
        run.AddComponent<AudioInstaller>().audioManager = audio;
        run.AddComponent<EconomyInstaller>().playerWallet = run.AddComponent<Economy::PlayerWallet>();
        run.AddComponent<BackendInstaller>().analyticsManager = run.AddComponent<Backend::AnalyticsManager>();
        run.AddComponent<InputInstaller>().input = run.AddComponent<GameInput::InputManager>();
        auto& texts = run.AddComponent<Localization::LocalizationManager>();
        texts.localizationFile = Engine::AssetStore::Of(w).Load<Engine::TextAsset>(kTexts);
        texts.positiveTextCount = 20;  // the phrases of the table
        run.AddComponent<LocalizationInstaller>().localizationManager = texts;
        // The store's catalogue: every item file of store/.
        auto& unlockables = run.AddComponent<MetaGame::UnlockablesManager>();
        std::vector<std::filesystem::path> items;
        for (const auto& entry :
             std::filesystem::directory_iterator(Engine::Testing::TestWorld::ContentFolder() / "store")) {
            items.push_back(entry.path());
        }
        std::sort(items.begin(), items.end());
        for (const auto& item : items) {
            unlockables.equipables.push_back(
                Engine::AssetStore::Of(w).Load<MetaGame::EquipableDataBackground>("store/" +
                                                                                  item.filename().string()));
        }
        run.AddComponent<MetaGameInstaller>().unlockablesManager = unlockables;
        // Events queue without a backend user id; nothing is sent.
        run.AddComponent<Kavora::SDK::TrackingManager>().Initialize(Kavora::GameInfo{});
    }

    // ---- the player's finger ----

    void Press(Engine::Vector3 at) { finger.Press(at); }
    void Move(Engine::Vector3 to) { finger.Move(to); }
    void Release(Engine::Vector3 at) { finger.Release(at); }
    void Click(Engine::SceneObject& control) { finger.Click(control); }
    void Tap(const Engine::SceneObject& object) { finger.Tap(object); }
    // Drags from where the object is now, which lets a piece that has moved, or glided home, be
    // dragged again with the same call.
    void Drag(const Engine::SceneObject& object, Engine::Vector3 to) {
        // Copied before the press: the object follows the finger, and the path below must keep its
        // original starting point.
        const Engine::Vector3 from = object.GetTransform().Position();
        Press(from);
        // Six equal moves, the last exactly on the target because t is then 1. From x = 0 to x = 3
        // the finger passes 0.5, 1.0, 1.5, 2.0, 2.5 and 3.0.
        for (int step = 1; step <= 6; ++step) {
            const float t = static_cast<float>(step) / 6.0f;
            Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0});
        }
        // Two frames pass with the finger still down on the target, so that work done per frame,
        // such as noticing an overlap, sees the piece there before the release decides the drop.
        test.Step(2);
        Release(to);
    }

    // ---- solving a level ----

    void Solve() {
        MiniGameManager* manager = world.FindComponent<MiniGameManager>();
        ASSERT_NE(manager, nullptr);
        if (auto* choice = dynamic_cast<InGame::MultipleChoice::MultipleChoiceManager*>(manager)) {
            const auto right = choice->rightAnswers;  // the manager's list shrinks as answers are found
            for (const auto& answer : right) {
                Tap(answer->Object());
            }
        } else if (auto* rather = dynamic_cast<InGame::WYR::WouldYouRatherManager*>(manager)) {
            ASSERT_FALSE(rather->options.empty());
            Tap(rather->options.front()->tappableObject->Object());
        } else if (auto* sequence = dynamic_cast<InGame::SequencePuzzle::SequencePuzzleManager*>(manager)) {
            for (const auto& answer : sequence->sequencedAnswers) {
                ASSERT_NE(answer, nullptr);
                Answer(*answer);
            }
        } else if (!SolveTapLevel(*manager)) {
            FAIL() << "no solver for the manager of " << world.ActiveSceneName();
        }
    }

    // The tap and timing levels, by what their objects show: the cups that hide a ball once the
    // shuffle is over, one press per beat window, a press when the catch is ready, taps of the
    // beard. The bottle's timed flip is the autoplay's to aim; here its spin step turns it upright
    // and holds it there, so it drops onto its bottom and the level's own landing decides.
    bool SolveTapLevel(MiniGameManager& manager) {
        constexpr int kFrames = 1200;
        const auto stepUntil = [&](auto done) {
            for (int frame = 0; frame < kFrames && !manager.finished && !done(); ++frame) {
                test.Step();
            }
        };
        if (auto* cups = dynamic_cast<InGame::FindTheball::FindTheBallManager*>(&manager)) {
            stepUntil([cups] { return cups->rightCups.front()->Interactable; });
            const auto right = cups->rightCups;
            for (const auto& cup : right) {
                Tap(cup->Object());
            }
        } else if (auto* rhythm = dynamic_cast<InGame::Rythm::RythmGameManager*>(&manager)) {
            InGame::Rythm::RythmObject& beat = *rhythm->rythmObject;
            for (int window = 0; window < beat.TargetTaps(); ++window) {
                stepUntil([&beat] { return beat.expectingTap; });
                Tap(beat.tappableObject->Object());
                stepUntil([&beat] { return !beat.expectingTap; });
            }
        } else if (auto* timed = dynamic_cast<InGame::TimedTap::TimedTapManager*>(&manager)) {
            stepUntil([timed] { return timed->tapObject->CatchReady(); });
            Tap(timed->tapObject->Object());
        } else if (auto* beard = dynamic_cast<InGame::CTB::CutTheBeardManager*>(&manager)) {
            for (int tap = 0; tap < 100 && !manager.finished; ++tap) {
                Tap(beard->beard->Object());
            }
        } else if (auto* flip = dynamic_cast<InGame::FlipTheBottle::FlipBottleManager*>(&manager)) {
            // Turned back upright over a few frames by its own spin step, then held there.
            constexpr int kTurnFrames = 9;
            const float turned = std::remainder(flip->bottle->rb->Rotation(), 360.0f);
            flip->bottle->rotationAngle = -turned / (static_cast<float>(kTurnFrames) / 60.0f);
            test.Step(kTurnFrames);
            flip->bottle->StopRotation();
            stepUntil([] { return false; });
        } else {
            return false;
        }
        return true;
    }

    // Performs the gesture that one answer asks for. It serves the sequence solver and also the
    // wrong-drop test, which uses it for the second, correct drop.
    void Answer(PuzzleAnswer& answer) {
        if (auto* tapped = dynamic_cast<TappedPuzzleAnswer*>(&answer)) {
            Tap(tapped->tappableObject->Object());
        } else if (auto* dragged = dynamic_cast<DraggablePuzzleAnswer*>(&answer)) {
            Drag(dragged->draggable->Object(), dragged->target->GetTransform().Position());
            // Waits out the snap onto the target plus a tenth of a second, so the piece has
            // settled before the next answer starts. A snap of 0.3 s would give a wait of 0.4 s.
            test.StepSeconds(dragged->draggable->snapDuration + 0.1);
        } else if (auto* scratched = dynamic_cast<ScratchablePuzzleAnswer*>(&answer)) {
            Scratch(*scratched);
        } else if (auto* filled = dynamic_cast<FillAnswer*>(&answer)) {
            Fill(*filled);
        } else if (auto* collision = dynamic_cast<CollisionPuzzleAnswer*>(&answer)) {
            // Here the valid target is the thing that moves and the detector stays put, the
            // reverse of the draggable case. One valid target is enough, so the first is used.
            ASSERT_FALSE(collision->validTargets.empty());
            Drag(*collision->validTargets.front(), collision->detector->GetTransform().Position());
        } else {
            FAIL() << "no solver for an answer of " << answer.Object().Name();
        }
    }

    // Rubs the card in a single touch: the finger goes down in the middle, sweeps from side to
    // side and is lifted only when the loop ends.
    void Scratch(ScratchablePuzzleAnswer& card) {
        const Engine::Vector3 middle = card.GetTransform().Position();
        Press(middle);
        // Stops as soon as the card reports enough progress. The cap of 200 strokes makes a card
        // that never gets there fail the test instead of hanging it.
        for (int stroke = 0; stroke < 200 && card.scratchProgress < card.scratchTarget; ++stroke) {
            // Even strokes end 1.2 to the right and odd ones 1.2 to the left, while the height
            // cycles through five rows from 0 to 0.4. Stroke 0 ends at (+1.2, 0), stroke 1 at
            // (-1.2, +0.1) and stroke 5 at (-1.2, 0), so ten strokes reach both ends of each row.
            Move({middle.x + (stroke % 2 == 0 ? 1.2f : -1.2f),
                  middle.y + 0.1f * static_cast<float>(stroke % 5), 0});
        }
        Release(middle);
    }

    // Carries a free piece of the answer's layer into every zone, then waits for the timer.
    void Fill(FillAnswer& answer) {
        // Pieces already carried to a zone. Without it the first matching piece would be picked
        // for each zone in turn and pulled out of the one before.
        std::set<const Engine::SceneObject*> used;
        for (const auto& zone : answer.detectors) {
            ASSERT_NE(zone, nullptr);
            const Engine::SceneObject* piece = nullptr;
            for (const Engine::TouchSelectable* candidate : world.FindComponents<Engine::TouchSelectable>()) {
                const Engine::SceneObject& object = candidate->Object();
                // The mask holds one bit per layer: layer 3 is bit value 8, which a mask of 12
                // contains. The insert comes second so that only pieces of a matching layer are
                // marked as used, and it is false for a piece taken earlier.
                if ((answer.detectionLayer & (1u << object.Layer())) != 0 && used.insert(&object).second) {
                    piece = &object;
                    break;
                }
            }
            ASSERT_NE(piece, nullptr) << "no piece left for " << zone->Object().Name();
            Drag(*piece, zone->GetTransform().Position());
        }
        // One wait after the last zone is filled, since the pieces have to stay in place together
        // for the limit. A limit of 2 s gives 2.5 s.
        test.StepSeconds(answer.limitTimeColliding + 0.5);
    }

    // ---- lookups ----

    Engine::SceneObject* Hud(std::string_view path) const {
        const Engine::SceneObject* hud = world.FindObject("HUD");
        Engine::Transform* found = hud != nullptr ? hud->GetTransform().Find(path) : nullptr;
        return found != nullptr ? &found->Object() : nullptr;
    }
    std::string SceneOf(const std::string& levelId) const {
        return world.FindComponent<ProgressionManager>()->SceneNameMap().at(levelId).SceneName();
    }
    Backend::AnalyticsManager& Analytics() const { return *world.FindComponent<Backend::AnalyticsManager>(); }
    Economy::PlayerWallet& Wallet() const { return *world.FindComponent<Economy::PlayerWallet>(); }
    GameSceneManager& Scenes() const { return *world.FindComponent<GameSceneManager>(); }

    // Declaration order is initialisation order: the world, the finger and the catalog are all
    // taken from this object, so it must stay first. It is also destroyed last.
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    Engine::Testing::TestFinger finger{test};
    Engine::SceneCatalog& catalog = Engine::SceneCatalog::Of(world);
    GameApplication* app = nullptr;
};

// ---- the content ----

TEST_F(LevelContentTest, TheConfiguredLevelsHaveScenesAndTextsInEveryLanguage) {
    const std::vector<std::string> levels = ConfiguredLevels();
    ASSERT_GE(levels.size(), 8u);
    const auto& records = world.FindComponent<ProgressionManager>()->SceneNameMap();
    // Together with the lookup of each id below, equal counts mean that no record is left over
    // without a configured level.
    EXPECT_EQ(records.size(), levels.size());

    auto& texts = *world.FindComponent<Localization::LocalizationManager>();
    using Localization::LocalizationTextType;
    for (const Engine::SystemLanguage language :
         {Engine::SystemLanguage::English, Engine::SystemLanguage::Spanish, Engine::SystemLanguage::Japanese,
          Engine::SystemLanguage::Chinese}) {
        // The lookup takes no language argument, so the language has to be switched before the
        // texts are read.
        texts.SetLanguage(language);
        // Starts empty for each language: two languages may share a text, but within one language
        // the three texts of each level must differ from one another and from those of other
        // levels. Eight levels need 24 distinct texts.
        std::set<std::string> seen;
        for (const std::string& level : levels) {
            ASSERT_TRUE(records.contains(level)) << level;
            EXPECT_TRUE(world.HasScene(records.at(level).SceneName())) << level;
            for (const LocalizationTextType type :
                 {LocalizationTextType::objective, LocalizationTextType::secondaryObjective,
                  LocalizationTextType::punchLine}) {
                const std::string text = texts.GetLevelLocalizationText(level, type);
                EXPECT_FALSE(text.starts_with("Missing")) << text;
                EXPECT_TRUE(seen.insert(text).second) << "the same text twice: " << text;
            }
        }
    }
    EXPECT_THAT(test.Errors(), IsEmpty());  // no line of the table is refused
    EXPECT_TRUE(world.HasScene(kComingSoon));
}

// ---- playing the levels ----

TEST_F(LevelContentTest, EveryLevelIsWonByPlayingItsOwnAnswersAndTheLoopEndsOnComingSoon) {
    const std::vector<std::string> levels = ConfiguredLevels();
    // Only the first level is loaded directly. Later ones are reached through the Next button, so
    // the loop also tests the way from one level to the next.
    Scenes().LoadCurrentLevel();
    test.Step(2);
    for (std::size_t index = 0; index < levels.size(); ++index) {
        SCOPED_TRACE(levels[index]);
        ASSERT_EQ(world.ActiveSceneName(), SceneOf(levels[index]));
        EXPECT_EQ(Analytics().GetLevelTries(levels[index]), 1);  // the start sequence's attempt
        // Looked up while still hidden and used again after the win, which works because the level
        // scene stays loaded until the Next button is clicked.
        const Engine::SceneObject* winScreen = Hud("Win Screen");
        ASSERT_NE(winScreen, nullptr);
        EXPECT_FALSE(winScreen->ActiveSelf());

        const auto& texts = *world.FindComponent<Localization::LocalizationManager>();
        EXPECT_EQ(
            Hud("Objective")->GetComponent<Engine::TextLabel>()->Text(),
            texts.GetLevelLocalizationText(levels[index], Localization::LocalizationTextType::objective));
        bool won = false;
        // Subscribed before solving, since the event may be raised during the last gesture. The
        // flag is captured by reference and outlives the level's manager, which goes when the next
        // scene loads.
        world.FindComponent<MiniGameManager>()->OnLevelCompleted.Subscribe([&won] { won = true; });
        Solve();
        test.StepSeconds(1.5);  // the win sequence: jingle, analytics, advance, pause, fade
        ASSERT_TRUE(won);
        // Progress moves on during the win sequence and not on the button: after the first level,
        // index 0, the position is already 1.
        EXPECT_EQ(app->LevelIndexPos(), static_cast<std::int32_t>(index + 1));
        EXPECT_TRUE(winScreen->ActiveSelf());
        EXPECT_FLOAT_EQ(winScreen->GetComponent<Engine::UiGroup>()->Opacity(), 1.0f);
        EXPECT_THAT(test.Errors(), IsEmpty());

        // Continue: the normal reward, then the next level (no ad service in this run).
        const std::int32_t coins = Wallet().Coins;
        Engine::SceneObject* next = Hud("Win Screen/Card/Next Button");
        ASSERT_NE(next, nullptr);
        Click(*next);
        // Long enough for the reward and the scene change; the scene check at the top of the next
        // round depends on it. After the last level it leads to the coming-soon scene.
        test.StepSeconds(2.0);
        EXPECT_EQ(Wallet().Coins, coins + 100);
    }
    EXPECT_EQ(world.ActiveSceneName(), kComingSoon);
    EXPECT_THAT(catalog.Errors(), IsEmpty());
}

TEST_F(LevelContentTest, AWrongTapOnTheFirstLevelLosesAndTheLevelStartsAgain) {
    Scenes().LoadCurrentLevel();
    test.Step(2);
    auto* manager = world.FindComponent<InGame::MultipleChoice::MultipleChoiceManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->canLose);
    ASSERT_FALSE(manager->wrongAnswers.empty());
    const Engine::Handle<MiniGameManager> first = manager;
    const Engine::SceneObject& wrong = manager->wrongAnswers.front()->Object();
    const Engine::Vector2 touched = finger.Screen(wrong.GetTransform().Position());
    Tap(wrong);
    EXPECT_TRUE(manager->finished);
    test.StepSeconds(0.5);  // the lose moment: the wrong mark on the tapped answer, "Oops! Try again"
    ASSERT_TRUE(Hud("Lose Moment")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Hud("Lose Moment")->GetComponent<Engine::UiGroup>()->Opacity(), 1.0f);
    EXPECT_EQ(Hud("Lose Moment/Banner/Oops")->GetComponent<Engine::TextLabel>()->Text(),
              world.FindComponent<Localization::LocalizationManager>()->GetLocalizedTextWithId("LOSE_OOPS"));
    EXPECT_TRUE(
        Hud("Lose Moment/Wrong Mark")->GetComponent<Engine::UiElement>()->ScreenRect().Contains(touched));
    test.StepSeconds(1.5);  // then the reload
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(world.ActiveSceneName(), SceneOf(ConfiguredLevels().front()));
    EXPECT_EQ(app->LevelIndexPos(), 0);
    EXPECT_EQ(Analytics().GetLevelTries(ConfiguredLevels().front()), 2);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// A wrong drop of a dragged answer is only a wrong answer: the piece glides home and can be
// dropped again, on the right spot this time.
TEST_F(LevelContentTest, AWrongDropSendsThePieceHomeAndTheNextDropCanStillWin) {
    const std::vector<std::string> levels = ConfiguredLevels();
    // Searches by scene name because the configured ids are separate from scene names. The record
    // of each id supplies the link.
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [this](const std::string& level) { return SceneOf(level) == "Level3"; });
    ASSERT_NE(found, levels.end());
    // Moves progress forward without loading the levels in between. The loop ends because the id
    // is known to be in the list; for the third level it runs twice.
    while (app->GetLevelName() != *found) {
        app->NextLevel();
    }
    Scenes().LoadCurrentLevel();
    test.Step(2);
    auto* answer = world.FindComponent<DraggablePuzzleAnswer>();
    ASSERT_NE(answer, nullptr);
    ASSERT_FALSE(answer->candidateTargets.empty());
    const Engine::SceneObject& piece = answer->draggable->Object();
    // The position of the anchor and not of the piece, as this is where the piece has to return
    // after a wrong drop.
    const Engine::Vector3 home = answer->draggable->defaultAnchor->GetTransform().Position();
    int wrong = 0;
    world.FindComponent<MiniGameManager>()->OnWrongAnswer.Subscribe([&wrong] { ++wrong; });

    // The first candidate target has to be a wrong spot for this test to hold. The second that
    // follows gives the glide home time to finish.
    Drag(piece, answer->candidateTargets.front()->GetTransform().Position());
    test.StepSeconds(1.0);
    // Exactly one report: a single drop must not be counted again while the piece glides back.
    EXPECT_EQ(wrong, 1);
    EXPECT_NEAR(piece.GetTransform().Position().x, home.x, 1e-3);
    EXPECT_NEAR(piece.GetTransform().Position().y, home.y, 1e-3);
    EXPECT_FALSE(world.FindComponent<MiniGameManager>()->finished);

    Answer(*answer);
    EXPECT_TRUE(world.FindComponent<MiniGameManager>()->finished);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// A tap and timing level lost as a player would lose it: its lose sequence reloads the level with
// a fresh manager, the level is still to be played, and the fresh level plays to its win. The
// beard has no way to lose.
class TapLevelLoseTest;
struct LoseCase {
    const char* scene;
    void (*lose)(TapLevelLoseTest& test, MiniGameManager& manager);
};

class TapLevelLoseTest : public LevelContentTest, public ::testing::WithParamInterface<LoseCase> {
public:
    void GoTo(const std::string& scene) {
        const std::vector<std::string> levels = ConfiguredLevels();
        const auto found =
            std::find_if(levels.begin(), levels.end(),
                         [this, &scene](const std::string& level) { return SceneOf(level) == scene; });
        ASSERT_NE(found, levels.end());
        while (app->GetLevelName() != *found) {
            app->NextLevel();
        }
        Scenes().LoadCurrentLevel();
        test.Step(2);
    }
    void Press(const Engine::SceneObject& object) { Tap(object); }
    void Wait(double seconds) { test.StepSeconds(seconds); }
    void WaitUntilDecided(const MiniGameManager& manager) {
        for (int frame = 0; frame < 600 && !manager.finished; ++frame) {
            test.Step();
        }
    }
    bool Solved(MiniGameManager& manager) {
        bool won = false;
        manager.OnLevelCompleted.Subscribe([&won] { won = true; });
        return SolveTapLevel(manager) && won;
    }
};

TEST_P(TapLevelLoseTest, TheLoseSequenceReloadsTheLevelWithAFreshManagerThatPlays) {
    GoTo(GetParam().scene);
    const Engine::Handle<MiniGameManager> lost = world.FindComponent<MiniGameManager>();
    ASSERT_NE(lost, nullptr);
    const std::string level = app->GetLevelName();
    const std::int32_t index = app->LevelIndexPos();
    bool failed = false;
    lost->OnLevelFailed.Subscribe([&failed] { failed = true; });
    GetParam().lose(*this, *lost);
    ASSERT_TRUE(failed);
    for (int frame = 0; frame < 300 && lost; ++frame) {  // the buzz, the pause, the reload
        test.Step();
    }
    test.Step();

    EXPECT_EQ(lost, nullptr);
    ASSERT_EQ(world.ActiveSceneName(), GetParam().scene);
    MiniGameManager* fresh = world.FindComponent<MiniGameManager>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->finished);
    EXPECT_EQ(app->LevelIndexPos(), index);
    EXPECT_EQ(Analytics().GetLevelTries(level), 2);
    EXPECT_TRUE(Solved(*fresh));
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// A cup without the ball, once the shuffle is over.
void TapAnEmptyCup(TapLevelLoseTest& level, MiniGameManager& manager) {
    auto& cups = dynamic_cast<InGame::FindTheball::FindTheBallManager&>(manager);
    level.Wait(cups.startDelay + 5.0);
    level.Press(cups.wrongCups.front()->Object());
}
// A press before the first beat window opens.
void PressOffTheBeat(TapLevelLoseTest& level, MiniGameManager& manager) {
    level.Press(
        dynamic_cast<InGame::Rythm::RythmGameManager&>(manager).rythmObject->tappableObject->Object());
}
// A press on red.
void PressOutOfTime(TapLevelLoseTest& level, MiniGameManager& manager) {
    level.Press(dynamic_cast<InGame::TimedTap::TimedTapManager&>(manager).tapObject->Object());
}
// No touch: the spinning bottle lands on its side.
void LetTheBottleFall(TapLevelLoseTest& level, MiniGameManager& manager) {
    level.WaitUntilDecided(manager);
}

INSTANTIATE_TEST_SUITE_P(
    Families, TapLevelLoseTest,
    ::testing::Values(LoseCase{"FindTheBall1", &TapAnEmptyCup}, LoseCase{"Rhythm1", &PressOffTheBeat},
                      LoseCase{"TimedTap3", &PressOutOfTime}, LoseCase{"FlipBottle1", &LetTheBottleFall}),
    [](const ::testing::TestParamInfo<LoseCase>& param) { return std::string(param.param.scene); });

// ---- the store ----

TEST_F(LevelContentTest, TheStoreOpensOverTheFrozenLevelSellsTheCheapestBackgroundAndCloses) {
    Wallet().AddCoins(1000);
    Scenes().LoadCurrentLevel();
    test.StepSeconds(1.0);  // the level has been up a moment, as after the splash
    const auto* backdrop = world.FindObject("Background")->GetComponent<Engine::SpriteRenderer>();
    const auto ownPicture = backdrop->sprite;
    ASSERT_NE(ownPicture, nullptr);

    Click(*Hud("Store Button"));
    ASSERT_TRUE(Hud("Store Panel")->ActiveInHierarchy());
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0);
    UI::ToggleEquipmentButton* cheapest = nullptr;
    for (UI::ToggleEquipmentButton* item : world.FindComponents<UI::ToggleEquipmentButton>()) {
        ASSERT_NE(item->itemData, nullptr) << item->itemId;
        if (cheapest == nullptr || item->itemData->Price() < cheapest->itemData->Price()) {
            cheapest = item;
        }
    }
    ASSERT_NE(cheapest, nullptr);
    ASSERT_LE(cheapest->itemData->Price(), 1000);

    // The level behind takes no tap while the store is open.
    auto* choice = world.FindComponent<InGame::MultipleChoice::MultipleChoiceManager>();
    ASSERT_NE(choice, nullptr);
    Tap(choice->rightAnswers.front()->Object());
    EXPECT_FLOAT_EQ(choice->Progress(), 0.0f);

    Click(cheapest->Object());
    EXPECT_EQ(Wallet().Coins, 1000 - cheapest->itemData->Price());
    const auto worn = std::dynamic_pointer_cast<const MetaGame::EquipableDataBackground>(cheapest->itemData);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(backdrop->sprite, worn->Background());

    Click(*Hud("Store Panel/Card/Close Button"));
    EXPECT_FALSE(Hud("Store Panel")->ActiveInHierarchy());
    EXPECT_FALSE(Hud("Store Button")->ActiveSelf());
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0);

    // Every text of the store and of the buttons at the foot is in the table, in every language.
    auto& texts = *world.FindComponent<Localization::LocalizationManager>();
    for (const Engine::SystemLanguage language :
         {Engine::SystemLanguage::English, Engine::SystemLanguage::Spanish, Engine::SystemLanguage::Japanese,
          Engine::SystemLanguage::Chinese}) {
        texts.SetLanguage(language);
        for (const auto* text : world.FindComponents<Localization::LocalizedText>(true)) {
            EXPECT_FALSE(texts.GetLocalizedTextWithId(text->textId).starts_with("Missing")) << text->textId;
        }
    }

    Scenes().ReloadScene();  // the next scene wears it too
    test.Step(2);
    EXPECT_EQ(world.FindObject("Background")->GetComponent<Engine::SpriteRenderer>()->sprite,
              worn->Background());
    EXPECT_THAT(test.Errors(), IsEmpty());
    EXPECT_THAT(catalog.Errors(), IsEmpty());
}

// ---- the screens ----

// Every label of the scene on screen by its path, except the praise (a phrase drawn at random).
std::map<std::string, std::string> ShownTexts(const Engine::World& world) {
    std::map<std::string, std::string> shown;
    for (const Engine::TextLabel* label : world.FindComponents<Engine::TextLabel>(true)) {
        if (label->Object().GetComponent<UI::Detail::PositiveText>() != nullptr) {
            continue;
        }
        std::string path = label->Object().Name();
        for (const Engine::Transform* up = label->Object().GetTransform().Parent(); up != nullptr;
             up = up->Parent()) {
            path = up->Object().Name() + "/" + path;
        }
        shown[path] = label->Text();
    }
    return shown;
}

TEST_F(LevelContentTest, ALiveSwitchOfLanguageReachesEveryTextOfTheLevelScreen) {
    Scenes().LoadCurrentLevel();
    // Later than a tap's length after the start: a press that the panel kept from the fruit behind
    // it then cannot end as a tap of that fruit.
    test.StepSeconds(1.0);
    Click(*Hud("Top Bar/Settings Button"));
    test.Step();
    ASSERT_TRUE(Hud("Settings Panel")->ActiveSelf());
    Click(*Hud("Settings Panel/Card/Languages/Japanese"));
    const std::map<std::string, std::string> switched = ShownTexts(world);
    EXPECT_EQ(switched.at("HUD/Top Bar/Level Label"), "レベル 1");

    // The same screen started afresh in Japanese shows the same texts.
    Scenes().ReloadScene();
    test.Step(2);
    Click(*Hud("Top Bar/Settings Button"));
    test.Step();
    EXPECT_EQ(ShownTexts(world), switched);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(LevelContentTest, TheComingSoonSceneShowsTheBalanceTheSettingsAndThatMoreLevelsAreComing) {
    Wallet().AddCoins(250);
    world.LoadSceneNow(kComingSoon);
    test.Step(2);
    const auto text = [this](std::string_view path) {
        return Hud(path)->GetComponent<Engine::TextLabel>()->Text();
    };
    const auto& texts = *world.FindComponent<Localization::LocalizationManager>();
    EXPECT_EQ(text("Top Bar/Coins/Coins Text"), std::to_string(Wallet().Coins));
    EXPECT_EQ(text("Card/Coming Soon"), texts.GetLocalizedTextWithId("COMING_SOON"));
    EXPECT_EQ(Hud("Top Bar/Level Label"), nullptr);  // no level number past the last level

    Click(*Hud("Top Bar/Settings Button"));
    test.Step();
    ASSERT_TRUE(Hud("Settings Panel")->ActiveSelf());
    const auto shown = [this](std::string_view path) {
        return Hud(path)->GetComponent<Engine::Image>()->Enabled();
    };
    EXPECT_TRUE(shown("Settings Panel/Card/Languages/English/Marker"));
    EXPECT_TRUE(shown("Settings Panel/Card/Music Button/On Marker"));
    EXPECT_FALSE(shown("Settings Panel/Card/Music Button/Marker"));

    Click(*Hud("Settings Panel/Card/Languages/Spanish"));
    EXPECT_EQ(text("Card/Title"), "Próximamente");
    EXPECT_EQ(text("Card/Coming Soon"), "¡Pronto habrá más niveles!");
    EXPECT_FALSE(shown("Settings Panel/Card/Languages/English/Marker"));
    EXPECT_TRUE(shown("Settings Panel/Card/Languages/Spanish/Marker"));
    Click(*Hud("Settings Panel/Card/Music Button"));
    test.Step();
    EXPECT_FALSE(world.FindComponent<Audio::AudioManager>()->MusicOn());
    EXPECT_TRUE(shown("Settings Panel/Card/Music Button/Marker"));
    EXPECT_FALSE(shown("Settings Panel/Card/Music Button/On Marker"));

    Click(*Hud("Settings Panel/Card/Close Button"));
    test.Step();
    EXPECT_FALSE(Hud("Settings Panel")->ActiveSelf());
    EXPECT_THAT(test.Errors(), IsEmpty());
    EXPECT_THAT(catalog.Errors(), IsEmpty());
}

// ---- the levels' moments ----

class LevelMomentsTest : public LevelContentTest {
protected:
    void Open(const std::string& scene) {
        const std::vector<std::string> levels = ConfiguredLevels();
        const auto found = std::find_if(levels.begin(), levels.end(),
                                        [&](const std::string& level) { return SceneOf(level) == scene; });
        ASSERT_NE(found, levels.end()) << scene;
        while (app->GetLevelName() != *found) {
            app->NextLevel();
        }
        Scenes().LoadCurrentLevel();
        test.Step(2);
    }
    Engine::SceneObject& Object(std::string_view path) const {
        const auto slash = path.find('/');
        Engine::SceneObject* top = world.FindObject(path.substr(0, slash));
        Engine::Transform* found = top == nullptr || slash == std::string_view::npos
                                       ? nullptr
                                       : top->GetTransform().Find(path.substr(slash + 1));
        EXPECT_TRUE(top != nullptr) << path;
        return found != nullptr ? found->Object() : *top;
    }
    std::string ProgressShown() const {
        return Hud("Progress/Progress Text")->GetComponent<Engine::TextLabel>()->Text();
    }
};

TEST_F(LevelMomentsTest, ATapOutOfOrderInTheSequenceLevelShowsTheLoseMomentThenStartsAgain) {
    Open("Level7");
    auto* manager = world.FindComponent<InGame::SequencePuzzle::SequencePuzzleManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->canLose && manager->mustAnswerInOrder);
    const auto* last = dynamic_cast<TappedPuzzleAnswer*>(manager->sequencedAnswers.back().Get());
    ASSERT_NE(last, nullptr);
    const Engine::SceneObject& star = last->tappableObject->Object();
    Tap(star);
    test.StepSeconds(0.5);
    ASSERT_TRUE(Hud("Lose Moment")->ActiveInHierarchy());
    EXPECT_TRUE(Hud("Lose Moment/Wrong Mark")
                    ->GetComponent<Engine::UiElement>()
                    ->ScreenRect()
                    .Contains(finger.Screen(star.GetTransform().Position())));
    test.StepSeconds(1.5);
    EXPECT_EQ(world.ActiveSceneName(), "Level7");
    EXPECT_FALSE(Hud("Lose Moment")->ActiveSelf());  // a fresh level
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// A level lost without a touch (as a timer running out would) shows the banner but no mark.
TEST_F(LevelMomentsTest, ALossWithoutATouchShowsTheBannerAndNoMark) {
    Open("Level1");
    world.FindComponent<MiniGameManager>()->Lose();
    test.StepSeconds(0.5);
    ASSERT_TRUE(Hud("Lose Moment/Banner")->ActiveInHierarchy());
    EXPECT_FALSE(Hud("Lose Moment/Wrong Mark")->GetComponent<Engine::Image>()->Enabled());
}

// Food dropped on the wrong pet (or anywhere) glides back to where it was picked up; the right
// pet eats its food, which glides into it and goes.
TEST_F(LevelMomentsTest, WrongFoodGoesBackHomeAndThePetEatsItsOwn) {
    Open("Level6");
    Engine::SceneObject& car = Object("Car");
    Engine::SceneObject& fish = Object("Fish");
    const Engine::Vector3 home = car.GetTransform().Position();
    int wrong = 0;
    world.FindComponent<MiniGameManager>()->OnWrongAnswer.Subscribe([&wrong] { ++wrong; });

    Drag(car, Object("Cat").GetTransform().Position());
    test.StepSeconds(1.0);
    EXPECT_EQ(wrong, 1);
    EXPECT_NEAR(car.GetTransform().Position().x, home.x, 1e-3);
    EXPECT_NEAR(car.GetTransform().Position().y, home.y, 1e-3);

    Drag(car, {0.0f, -0.5f, 0.0f});  // an empty spot: home again, and no wrong answer
    test.StepSeconds(1.0);
    EXPECT_EQ(wrong, 1);
    EXPECT_NEAR(car.GetTransform().Position().y, home.y, 1e-3);

    Drag(fish, Object("Cat").GetTransform().Position());
    test.StepSeconds(1.0);
    EXPECT_FALSE(fish.ActiveSelf());
    EXPECT_EQ(ProgressShown(), "1/2");
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// A ball dropped on a glass's rim does not count; one inside does, and the water rises on the win,
// before the win panel covers the level.
TEST_F(LevelMomentsTest, OnlyABallInsideAGlassFillsItAndTheGlassesFillOnTheWin) {
    Open("Level5");
    auto* fill = world.FindComponent<FillAnswer>();
    ASSERT_NE(fill, nullptr);
    const Engine::Vector3 left = Object("Jars/Left Glass").GetTransform().Position();
    const Engine::Vector3 right = Object("Jars/Right Glass").GetTransform().Position();
    Engine::SceneObject& red = Object("Red Ball");
    Engine::SceneObject& blue = Object("Blue Ball");
    const float rim = 0.85f;  // the glass's top edge above its middle

    Drag(red, {left.x, left.y + rim, 0});
    Drag(blue, {right.x + 0.55f, right.y + rim, 0});
    test.StepSeconds(fill->limitTimeColliding + 0.5);
    EXPECT_FALSE(fill->allColliding);
    EXPECT_EQ(ProgressShown(), "0%");

    Drag(red, {left.x, left.y - 0.3f, 0});
    Drag(blue, {right.x, right.y - 0.3f, 0});
    test.StepSeconds(fill->limitTimeColliding * 0.5);
    EXPECT_TRUE(fill->allColliding);
    const std::string halfway = ProgressShown();
    EXPECT_TRUE(halfway.ends_with("%") && halfway != "0%" && halfway != "100%") << halfway;
    EXPECT_EQ(halfway.find('.'), std::string::npos);
    test.StepSeconds(fill->limitTimeColliding * 0.5 + 0.8);
    ASSERT_TRUE(world.FindComponent<MiniGameManager>()->finished);
    EXPECT_FALSE(Hud("Win Screen")->ActiveSelf());
    EXPECT_TRUE(Object("Jars/Left Glass/Water").ActiveSelf());
    EXPECT_NEAR(Object("Jars/Right Glass/Water").GetTransform().LocalScale().y, 1.0f, 1e-3);
    EXPECT_EQ(ProgressShown(), "100%");
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// The key level: the lock springs open once the key is in, the door swings on the win, and the
// bar and the count are at their end before the panel comes.
TEST_F(LevelMomentsTest, TheLockOpensAndTheDoorSwingsBeforeTheWinPanel) {
    Open("Level9");
    auto* sequence = world.FindComponent<InGame::SequencePuzzle::SequencePuzzleManager>();
    ASSERT_NE(sequence, nullptr);
    ASSERT_EQ(sequence->sequencedAnswers.size(), 2u);
    EXPECT_TRUE(Object("Lock/Picture").ActiveSelf());
    Answer(*sequence->sequencedAnswers[0]);
    test.StepSeconds(0.7);
    EXPECT_FALSE(Object("Lock/Picture").ActiveSelf());
    EXPECT_TRUE(Object("Lock/Open").ActiveSelf());

    Answer(*sequence->sequencedAnswers[1]);
    ASSERT_TRUE(sequence->finished);
    test.StepSeconds(0.8);
    EXPECT_FALSE(Hud("Win Screen")->ActiveSelf());
    EXPECT_LT(Object("Door/Picture").GetTransform().LocalScale().x, 0.3f);
    EXPECT_FLOAT_EQ(Hud("Progress/Fill")->GetComponent<Engine::Image>()->FillAmount(), 1.0f);
    EXPECT_EQ(ProgressShown(), "2/2");
    test.StepSeconds(0.6);
    EXPECT_TRUE(Hud("Win Screen")->ActiveSelf());
    EXPECT_THAT(test.Errors(), IsEmpty());
}

}  // namespace
