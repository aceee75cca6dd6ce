// Tests of the small controls of a level's screens, placed by a scene document as a designer would.
//
// Sections:
//   scene buttons   the next level with or without an ad, also in a level opened alone; reload, load scene
//   rate us         the store page of this application, then the button's actions
//   held buttons    about three firings a second while held, one for a short press
//   audio switches  the music button and its off image, the sound switch, dashes to the cheat manager
//   progress        the progress bar's slide and the progress text's flash

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform-doubles/RecordingUrlOpener.h"
#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdMediation.h"
#include "game/level-flow/CheatManager.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/meta/AudioManager.h"
#include "game/screens/LoadCurrentLevelButton.h"
#include "game/screens/LoadSceneButton.h"
#include "game/screens/ProgressBar.h"
#include "game/screens/ProgressText.h"
#include "game/screens/RateUsButton.h"
#include "game/screens/ReloadSceneButton.h"
#include "game/screens/SustainedButton.h"
#include "game/screens/ToggleAudio.h"
#include "game/screens/ToggleAudioButton.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = Engine::ScriptedAdMediation::CallKind;

// A settings-and-level screen as a designer places it: the level's managers with their
// installers, a cheat manager and every small control, wired only by the document and injection.
constexpr std::string_view kLevelDocument = R"({"objects": [
  {"name": "Scenes", "id": "scenes", "components": [
    {"type": "ProgressionManager", "fields": {"comingSoonScene": {"sceneName": "Next", "sceneId": "soon"}}},
    {"type": "GameSceneManager"},
    {"type": "ProgressionAndSceneInstaller", "fields": {"progressionManager": "#scenes", "sceneManager": "#scenes"}}]},
  {"name": "Audio", "id": "audio", "components": [
    {"type": "AudioManager"}, {"type": "AudioInstaller", "fields": {"audioManager": "#audio"}}]},
  {"name": "Level", "id": "level", "components": [
    {"type": "MiniGameManager", "fields": {"TargetProgress": 4}},
    {"type": "MiniGameContextInstaller", "fields": {"miniGameManager": "#level"}}]},
  {"name": "Cheats", "components": [{"type": "CheatManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Next", "components": [{"type": "LoadCurrentLevelButton"}]},
    {"name": "Reload", "components": [{"type": "ReloadSceneButton"}]},
    {"name": "Other", "components": [{"type": "LoadSceneButton", "fields": {"sceneToLoad": "Other"}}]},
    {"name": "Rate", "components": [{"type": "RateUsButton"}]},
    {"name": "Hold", "components": [
      {"type": "UiElement", "fields": {"sizeDelta": [400, 200]}}, {"type": "Image"},
      {"type": "SustainedButton", "fields": {"sustainedCallsDelay": 0.333}}]},
    {"name": "Music", "components": [
      {"type": "ToggleAudioButton", "fields": {"audioType": "music", "offImage": "#musicOff", "onImage": "#musicOn"}}],
     "children": [{"name": "Music off", "id": "musicOff", "components": [
      {"type": "UiElement", "fields": {"anchoredPosition": [0, 800], "sizeDelta": [10, 10]}}, {"type": "Image"}]},
      {"name": "Music on", "id": "musicOn", "components": [
      {"type": "UiElement", "fields": {"anchoredPosition": [0, 800], "sizeDelta": [10, 10]}}, {"type": "Image"}]}]},
    {"name": "Sfx switch", "components": [{"type": "ToggleAudio", "fields": {"audioType": "sfx", "value": false}}]},
    {"name": "Bar", "components": [{"type": "ProgressBar", "fields": {"barFill": "#fill", "showOnlyOnProgressed": true}}],
     "children": [{"name": "Fill", "id": "fill", "components": [
      {"type": "UiElement", "fields": {"anchoredPosition": [0, -800], "sizeDelta": [10, 10]}},
      {"type": "Image", "fields": {"imageType": "Filled", "fillAmount": 1}}]}]},
    {"name": "Count", "components": [
      {"type": "UiElement", "fields": {"anchoredPosition": [0, 600], "sizeDelta": [10, 10]}},
      {"type": "TextLabel"}, {"type": "ProgressText"}]}
  ]}
]})";

// Loads the level from a document file written into the test's data folder, with scripted ads and
// a recording link opener in place of the device services. A test may place the run singletons
// first; then it calls OpenLevel() and drives the controls by name, through direct calls or
// pointer input. Loads requested by a button take effect at the end of a frame, so tests step
// before reading the scene name.
class SmallControlsTest : public ::testing::Test {
protected:
    SmallControlsTest() : content(test.DataFolder() / "content") {
        Engine::Platform& platform = Engine::Platform::Of(world);
        auto ads = std::make_unique<Engine::ScriptedAdMediation>(world.MainThread());
        // The platform takes ownership, so the raw pointer is kept before the move and stays valid
        // as long as the platform holds this object.
        sdk = ads.get();
        platform.SetAds(std::move(ads));
        auto urls = std::make_unique<Engine::RecordingUrlOpener>();
        opened = urls.get();
        platform.SetUrls(std::move(urls));

        Engine::AssetStore::Of(world).SetRoot(content);
        std::filesystem::create_directories(content / "scenes");
        // The temporary stream closes at the end of this statement, so the whole document is on
        // disk before a scene load reads it.
        std::ofstream(content / "scenes/Level.json") << kLevelDocument;
        Engine::SceneCatalog::Of(world).Register("Level", "scenes/Level.json");
        world.RegisterScene("Next", [](Engine::World& w) { w.CreateObject("Next level"); });
        world.RegisterScene("Other", [](Engine::World& w) { w.CreateObject("Other scene"); });
    }

    // The run-wide singletons of the boot scene, when the level is not opened on its own.
    void PlaceRunSingletons() {
        // Has to run before OpenLevel() so the level finds both when it starts. The application
        // object outlives scene loads: the debug-mode test still reaches
        // GameApplication::Instance() after the level has given way to the next scene.
        world.CreateObject("App").AddComponent<GameApplication>();
        world.CreateObject("Ads").AddComponent<Kavora::AdMediation>();
    }
    void OpenLevel() {
        world.LoadSceneNow("Level");
        // A failed ASSERT leaves this helper only, not the calling test, which then goes on with
        // whatever was loaded.
        ASSERT_THAT(Engine::SceneCatalog::Of(world).Errors(), IsEmpty());
        test.Step();
    }
    template <class T>
    T& Control(std::string_view object) const {
        // Both lookups are dereferenced unchecked, so a name or type that isn't in the scene is
        // undefined behaviour rather than a failed check.
        return *world.FindObject(object)->GetComponent<T>();
    }
    MiniGameManager& Manager() const { return Control<MiniGameManager>("Level"); }
    Audio::AudioManager& Sounds() const { return Control<Audio::AudioManager>("Audio"); }
    void Tap() {
        Engine::Input& input = Engine::Input::Of(world);
        // The press must fall on the Hold button, 400 by 200 in the document. The other images
        // there are 10 by 10 and set 800 units off their anchors, out of its way. The step between
        // down and up gives the button a frame in which it is held.
        input.PointerDown(0, {540, 960});
        test.Step();
        input.PointerUp(0, {540, 960});
        test.Step();
    }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    std::filesystem::path content;
    Engine::ScriptedAdMediation* sdk = nullptr;
    Engine::RecordingUrlOpener* opened = nullptr;
};

// ---- scene buttons ----

TEST_F(SmallControlsTest, WithNoInterstitialReadyTheNextLevelLoadsAtTheEndOfThePressFrame) {
    PlaceRunSingletons();
    OpenLevel();
    Control<UI::LoadCurrentLevelButton>("Next").Submit();
    EXPECT_EQ(sdk->CountOf(Kind::IsInterstitialReady), 1);  // the interstitial was asked for
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Next");
}

TEST_F(SmallControlsTest, DebugModeOrTheSkipSwitchLoadTheNextLevelWithoutAskingForAnAd) {
    PlaceRunSingletons();
    GameApplication::Instance()->SetSkipEndLevelAds(true);
    OpenLevel();
    Control<UI::LoadCurrentLevelButton>("Next").Submit();
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Next");
    EXPECT_EQ(sdk->CountOf(Kind::IsInterstitialReady), 0);

    // Cleared so that debug mode alone accounts for the second pass. The call count adds up over
    // both passes, so a final 0 covers them together.
    GameApplication::Instance()->SetSkipEndLevelAds(false);
    GameApplication::Instance()->EnableDebugMode();
    world.LoadSceneNow("Level");
    test.Step();
    Control<UI::LoadCurrentLevelButton>("Next").NextLevel();
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Next");
    EXPECT_EQ(sdk->CountOf(Kind::IsInterstitialReady), 0);
}

TEST_F(SmallControlsTest, ALevelOpenedOnItsOwnStillMovesOnWithoutTheRunSingletons) {
    // No GameApplication or ad service is placed in this run, so the button has to reach the
    // progression without them. The document's comingSoonScene names Next, which is where it ends
    // up.
    OpenLevel();
    Control<UI::LoadCurrentLevelButton>("Next").Submit();
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Next");  // the coming-soon record, as the progression has no level
}

TEST_F(SmallControlsTest, ReloadStartsTheLevelAfreshAndLoadSceneGoesToItsNamedScene) {
    OpenLevel();
    // The scene name is Level before and after a reload, so it is the handle going null that shows
    // the old manager was destroyed and the scene built again.
    const Engine::Handle<MiniGameManager> first = &Manager();
    Control<UI::ReloadSceneButton>("Reload").Submit();
    test.Step();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Level");

    Control<UI::LoadSceneButton>("Other").Submit();
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Other");
}

// ---- rate us ----

TEST_F(SmallControlsTest, RateUsOpensTheStorePageOfThisApplicationThenRunsItsActions) {
    OpenLevel();
    auto& rate = Control<UI::RateUsButton>("Rate");
    // Holds how many links had been opened each time the action ran: a single 1 means it ran once,
    // after the page was opened, while a 0 would mean it ran first.
    std::vector<std::size_t> openedBeforeActions;
    rate.OnSubmitted.AddListener([&] { openedBeforeActions.push_back(opened->Opened().size()); });
    rate.Submit();
    EXPECT_THAT(opened->Opened(),
                ElementsAre("http://play.google.com/store/apps/details?id=com.quorvel.puzzleparade"));
    EXPECT_THAT(openedBeforeActions, ElementsAre(1u));
}

// ---- held buttons ----

TEST_F(SmallControlsTest, AHeldButtonFiresAboutThreeTimesASecondAndStopsOnRelease) {
    OpenLevel();
    auto& hold = Control<UI::SustainedButton>("Hold");
    std::vector<double> fired;
    hold.OnSustained.AddListener([&] { fired.push_back(world.GetTime().GameTime()); });
    // At -1 the gap to any time from 0 on is at least 1 s, more than the 0.333 s delay, so the
    // first frame of the press may fire.
    hold.lastSustainedCall = -1.0f;  // the last firing long past
    Engine::Input& input = Engine::Input::Of(world);
    const double pressed = world.GetTime().GameTime();
    input.PointerDown(0, {540, 960});
    test.StepSeconds(1.0);
    input.PointerUp(0, {540, 960});
    test.StepSeconds(1.0);

    // Firings 0.333 s apart fit at about 0, 0.333, 0.666 and 0.999 s. Each waits for the next
    // frame, so the fourth can slip past the release, hence 3 or 4.
    ASSERT_GE(fired.size(), 3u);
    EXPECT_LE(fired.size(), 4u);
    EXPECT_LT(fired.front() - pressed, 0.05);  // on the first frame of the press
    for (std::size_t i = 1; i < fired.size(); ++i) {
        EXPECT_GT(fired[i] - fired[i - 1], 0.333 - 1e-6);
    }
    // A further second ran after the release, so a later entry would mean the button kept firing.
    EXPECT_LT(fired.back() - pressed, 1.0 + 1e-6);

    fired.clear();
    Tap();  // a short press fires once; the click itself does nothing more
    EXPECT_THAT(fired, ::testing::SizeIs(1));
}

// ---- audio switches ----

TEST_F(SmallControlsTest, TheMusicButtonSwitchesMusicBackAndForthShowsItsStateAndSendsDashes) {
    OpenLevel();
    auto& button = Control<UI::Detail::ToggleAudioButton>("Music");
    auto& offImage = Control<Engine::Image>("Music off");
    auto& onImage = Control<Engine::Image>("Music on");
    // Turned off by hand after the opening frame, so the next check passes only if the button
    // itself enables the image for the on state.
    onImage.SetEnabled(false);
    test.Step();
    EXPECT_FALSE(offImage.Enabled());
    EXPECT_TRUE(onImage.Enabled());  // "on" is shown from the first frame, not only "off"

    button.Submit();
    test.Step();
    EXPECT_FALSE(Sounds().MusicOn());
    EXPECT_TRUE(Sounds().SFXOn());
    EXPECT_TRUE(offImage.Enabled());
    EXPECT_FALSE(onImage.Enabled());
    button.Submit();
    test.Step();
    EXPECT_TRUE(Sounds().MusicOn());
    EXPECT_FALSE(offImage.Enabled());
    EXPECT_TRUE(onImage.Enabled());
    EXPECT_EQ(CheatManager::Instance()->currentCheatSignal, "11");
}

TEST_F(SmallControlsTest, TheSoundSwitchSetsItsValueAndSendsADash) {
    OpenLevel();
    auto& toggle = Control<UI::Detail::ToggleAudio>("Sfx switch");
    // Toggle() applies the configured value instead of flipping the state: the document gives
    // false, so sound goes off here, and with true below it comes back on.
    toggle.Toggle();
    EXPECT_FALSE(Sounds().SFXOn());
    EXPECT_TRUE(Sounds().MusicOn());
    EXPECT_EQ(CheatManager::Instance()->currentCheatSignal, "1");

    // Without a cheat manager the switches only switch.
    world.DestroyImmediate(*world.FindObject("Cheats"));
    ASSERT_EQ(CheatManager::Instance(), nullptr);
    toggle.value = true;
    toggle.Toggle();
    Control<UI::Detail::ToggleAudioButton>("Music").Submit();
    EXPECT_TRUE(Sounds().SFXOn());
    EXPECT_FALSE(Sounds().MusicOn());
}

// ---- progress ----

TEST_F(SmallControlsTest, TheBarStaysHiddenUntilProgressThenSlidesFromTheLastProgressToTheNew) {
    OpenLevel();
    auto& progressBar = *world.FindComponent<UI::Detail::ProgressBar>(true);
    Engine::SceneObject& bar = progressBar.Object();
    Engine::Image& fill = *progressBar.barFill.Get();
    EXPECT_FALSE(bar.ActiveSelf());

    Manager().SetProgress(1.0f);
    EXPECT_TRUE(bar.ActiveSelf());
    // The document starts the fill at 1, so a 0 here proves the slide begins by setting it to the
    // previous progress.
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);  // jumps to the previous progress
    test.StepSeconds(0.25);
    // The slide takes 0.5 s towards 1 of 4, or 0.25. At half time out-cubic gives 1 - 0.5^3 =
    // 0.875, and 0.875 * 0.25 is about 0.219.
    EXPECT_GT(fill.FillAmount(), 0.2f);  // out-cubic: most of the way at half time
    EXPECT_LT(fill.FillAmount(), 0.25f);
    test.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);

    Manager().SetProgress(2.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
    test.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);

    // An update in the middle of a slide restarts it from the progress before that update.
    Manager().SetProgress(6.0f);
    test.StepSeconds(0.1);
    // After 0.1 of 0.5 s the fill is near 0.74. The progress before this update is already 6, so
    // the restarted slide begins at the full bar at once instead of going on from 0.74.
    Manager().SetProgress(6.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);  // 6 of 4 counts as full
    EXPECT_TRUE(bar.ActiveSelf());
}

TEST_F(SmallControlsTest, WithoutATargetTheBarIsFullAndTheTextShowsBothZeros) {
    OpenLevel();
    Engine::Image& fill = *world.FindComponent<UI::Detail::ProgressBar>(true)->barFill.Get();
    // Zero would make progress divided by target 0/0, so a missing target counts as complete, and
    // the bar is full both at the start and after the slide.
    Manager().TargetProgress = 0;
    Manager().SetProgress(0.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    test.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    EXPECT_EQ(Control<Engine::TextLabel>("Count").Text(), "0/0");
}

TEST_F(SmallControlsTest, TheProgressTextShowsProgressOfTargetAndFlashesOnEachUpdate) {
    OpenLevel();
    auto& label = Control<Engine::TextLabel>("Count");
    EXPECT_EQ(label.Text(), "0/4");
    Manager().TargetProgress = 5;
    label.SetTint(Engine::Color(1, 1, 1, 0));

    Manager().SetProgress(3.0f);
    EXPECT_EQ(label.Text(), "3/5");
    // Sampled at 0.25, 0.45, 0.75 and 1.05 s after the update, the alpha rises for about the first
    // half second, falls for about the next and ends at 0.
    test.StepSeconds(0.25);
    EXPECT_GT(label.GetTint().a, 0.5f);
    EXPECT_LT(label.GetTint().a, 1.0f);
    test.StepSeconds(0.2);
    EXPECT_GT(label.GetTint().a, 0.95f);  // nearly in, not yet fading out
    test.StepSeconds(0.3);
    EXPECT_LT(label.GetTint().a, 0.9f);
    EXPECT_GT(label.GetTint().a, 0.0f);
    test.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(label.GetTint().a, 0.0f);

    Manager().SetProgress(2.5f);
    EXPECT_EQ(label.Text(), "2/5");  // half a step is not a step yet
}

TEST(ProgressTextFormat, ShowsWholeStepsOrAPercentageNeverARawFraction) {
    struct Case {
        float progress;
        int target;
        const char* shown;
    };
    // A target of 1 is shown as a percentage, the other targets as whole steps, both rounded down.
    // 0.29f is stored slightly below 0.29, so times 100 it can come to 28.999999, which plain
    // truncation would turn into 28%. NaN compares false with everything, so it needs handling of
    // its own before a conversion to int, which is undefined for it.
    const Case cases[] = {
        {0.0f, 4, "0/4"},  {3.0f, 5, "3/5"},   {2.999f, 3, "2/3"},      // a step counts once complete
        {1.4f, 2, "1/2"},  {0.0f, 1, "0%"},    {0.9455557f, 1, "94%"},  // the fill level's timer
        {0.29f, 1, "29%"}, {0.999f, 1, "99%"}, {1.0f, 1, "100%"},
        {7.0f, 3, "3/3"},  {-1.0f, 3, "0/3"},  {2.0f, 1, "100%"},  // out of range: held to the ends
        {0.0f, 0, "0/0"},  {NAN, 2, "0/2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI::Detail::ProgressText::Format(c.progress, c.target), c.shown)
            << c.progress << " of " << c.target;
    }
}

}  // namespace
