/*
 * Checks that texts and language buttons in a level show the language in use and follow a change.
 * A boot scene holds the objects kept for the whole run, and the level scene is built anew on each
 * load with labels and buttons that get the localization manager by injection. The tests press
 * buttons or set the language, then read labels and markers back by index, so the build order in
 * the level scene fixes what each expectation means. The device locale is chosen before boot, and
 * a parameterized variant repeats the start-up with other locales.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "engine/di/Installer.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform/Platform.h"
#include "engine/scene/TextAsset.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/level-flow/installers/LocalizationInstaller.h"
#include "game/level-flow/installers/ProgressionAndSceneInstaller.h"
#include "game/meta/CurrentLanguageText.h"
#include "game/meta/LocalizaedLevelText.h"
#include "game/meta/LocalizationManager.h"
#include "game/meta/LocalizedText.h"
#include "game/records/GameSceneInfo.h"
#include "game/screens/LevelText.h"
#include "game/screens/PositiveText.h"
#include "game/screens/SelectLanguageButton.h"
#include "game/tests/GameTestTypes.h"

namespace {

using Engine::SystemLanguage;
using Localization::LocalizationManager;
using Localization::LocalizationTextType;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Columns are separated by tabs, one per language, and there is none for Chinese. {0} takes the
// level number, so the second level reads "Level 2". The objective comes from the level's own id,
// the punch line from the id plus " win", and no row serves the secondary objective, which brings
// out the missing-text message.
constexpr const char* kTable =
    "ID\tEN\tSP\n"
    "HELLO\tHello\tHola\n"
    "LEVEL\tLevel {0}\tNivel {0}\n"
    "ENDING_PHRASE_1\tGreat!\t¡Genial!\n"
    "ENDING_PHRASE_2\tWell done!\t¡Bien hecho!\n"
    "L2\tFind the cat\tEncuentra al gato\n"
    "L2 win\tMeow!\t¡Miau!\n";

// Binds the record of the level the scene plays, as the level context does.
class LevelRecordInstaller : public Engine::Installer {
public:
    std::string levelId;
    void InstallBindings(Engine::DiContext& context) override {
        context.Bind(std::make_shared<GameSceneInfo>(GameSceneInfo{"Level", levelId}));
    }
};

// A run-wide boot scene with the progression and the localization manager behind their
// installers, and a level scene of text components and language buttons that get them injected.
class LocalizedControlsTest : public ::testing::Test {
protected:
    // The order matters: the device facts go in before boot so the manager meets the chosen
    // locale, and the level list exists before the level is built, because building it reads the
    // current level's name.
    explicit LocalizedControlsTest(std::string deviceLocale = "en_US.UTF-8") {
        auto facts = std::make_unique<Engine::ScriptedDeviceFacts>();
        facts->locale = std::move(deviceLocale);
        Engine::Platform::Of(world).SetFacts(std::move(facts));
        world.RegisterScene("Boot", [this](Engine::World& w) { BuildBoot(w); });
        world.RegisterScene("Level", [this](Engine::World& w) { BuildLevel(w); });
        world.RegisterScene("Empty", [](Engine::World&) {});
        world.LoadSceneNow("Boot");
        GameApplication::Instance()->GenerateLevelList({"L1", "L2"});
        GameApplication::Instance()->NextLevel();  // plays the second level
        world.LoadSceneNow("Level");
        test.Step();
    }

    void BuildBoot(Engine::World& w) {
        Engine::SceneObject& run = w.CreateObject("Run");
        // Without this, loading the level would destroy the run objects, and the manager pointer
        // kept by the fixture would dangle.
        w.KeepAcrossScenes(run);
        run.AddComponent<GameApplication>();
        auto& progression = run.AddComponent<ProgressionManager>();
        progression.baseProgression = std::make_shared<GameSceneProgression>();
        auto& progressionInstaller = run.AddComponent<ProgressionAndSceneInstaller>();
        progressionInstaller.progressionManager = progression;
        progressionInstaller.sceneManager = run.AddComponent<GameSceneManager>();
        manager = &run.AddComponent<LocalizationManager>();
        manager->localizationFile = std::make_shared<Engine::TextAsset>(kTable);
        manager->positiveTextCount = 2;
        run.AddComponent<LocalizationInstaller>().localizationManager = *manager;
    }

    // Adds the label before the text component, notes the label for Shown(), and returns the
    // component so the caller can set its fields before the next frame.
    template <class T>
    T& Text(Engine::World& w, Engine::SceneObject& canvas, const std::string& name) {
        Engine::SceneObject& object = w.CreateObject(name, &canvas.GetTransform());
        object.AddComponent<Engine::UiElement>();
        labels.push_back(&object.AddComponent<Engine::TextLabel>());
        return object.AddComponent<T>();
    }
    UI::SelectLanguageButton& Button(Engine::World& w, Engine::SceneObject& canvas, SystemLanguage language) {
        Engine::SceneObject& object = w.CreateObject("Button", &canvas.GetTransform());
        object.AddComponent<Engine::UiElement>();
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<UI::SelectLanguageButton>();
        button.targetLanguage = language;
        Engine::SceneObject& marker = w.CreateObject("Marker", &object.GetTransform());
        marker.AddComponent<Engine::UiElement>();
        button.languageSelectedImage = marker.AddComponent<Engine::Image>();
        buttons.push_back(&button);
        return button;
    }
    void BuildLevel(Engine::World& w) {
        // A second load builds the scene again. The old pointers belong to destroyed objects, and
        // keeping them would also shift the indexes the tests use.
        labels.clear();
        buttons.clear();
        Engine::SceneObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        w.CreateObject("Context").AddComponent<LevelRecordInstaller>().levelId =
            GameApplication::Instance()->GetLevelName();
        Text<Localization::LocalizedText>(w, canvas, "Hello").textId = "HELLO";
        Text<Localization::LocalizaedLevelText>(w, canvas, "Objective").textType =
            LocalizationTextType::objective;
        Text<Localization::LocalizaedLevelText>(w, canvas, "Secondary").textType =
            LocalizationTextType::secondaryObjective;
        Text<Localization::LocalizaedLevelText>(w, canvas, "Punch line").textType =
            LocalizationTextType::punchLine;
        Text<Localization::CurrentLanguageText>(w, canvas, "Language");
        Text<UI::LevelText>(w, canvas, "Level number");
        Text<UI::Detail::PositiveText>(w, canvas, "Praise");
        // Button order fixes the marker indexes: 0 English, 1 and 2 Spanish, 3 Chinese. Two
        // Spanish buttons show that a change made through one also ticks the other.
        Button(w, canvas, SystemLanguage::English);
        Button(w, canvas, SystemLanguage::Spanish);
        // Records the greeting at the moment this button's listeners run, which reveals whether
        // the language had already changed by then.
        Button(w, canvas, SystemLanguage::Spanish).OnSubmitted.AddListener([this] {
            heardAfterSubmit.push_back(Shown()[0]);
        });
        Button(w, canvas, SystemLanguage::Chinese);
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const Engine::TextLabel* label : labels) {
            texts.push_back(label->Text());
        }
        return texts;
    }
    std::vector<bool> Markers() const {
        std::vector<bool> on;
        for (const UI::SelectLanguageButton* button : buttons) {
            on.push_back(button->languageSelectedImage->Enabled());
        }
        return on;
    }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    LocalizationManager* manager = nullptr;
    std::vector<Engine::TextLabel*> labels;
    std::vector<UI::SelectLanguageButton*> buttons;
    std::vector<std::string> heardAfterSubmit;
};

TEST_F(LocalizedControlsTest, TextsAndMarkersShowTheLanguageAndFollowAChange) {
    EXPECT_THAT(Shown(),
                ElementsAre("Hello", "Find the cat", "Missing Secondary Objective text for L2English",
                            "Meow!", "English", "Level 2", AnyOf("Great!", "Well done!")));
    EXPECT_THAT(Markers(), ElementsAre(true, false, false, false));

    // This is the button with a listener, so its press checks the order of events as well as the
    // change. No frame is stepped afterwards: the labels must be right as soon as Submit()
    // returns.
    buttons[2]->Submit();
    EXPECT_EQ(manager->CurrentLanguage(), SystemLanguage::Spanish);
    // The -1 is the fallback for a missing entry, so getting another value proves the choice was
    // stored.
    EXPECT_EQ(world.GetSettings().GetInt("language", -1), 34);
    // Every label refreshed within the press, the level number too.
    EXPECT_THAT(Shown(),
                ElementsAre("Hola", "Encuentra al gato", "Missing Secondary Objective text for L2Spanish",
                            "¡Miau!", "Español", "Nivel 2", AnyOf("¡Genial!", "¡Bien hecho!")));
    EXPECT_THAT(Markers(), ElementsAre(false, true, true, false));
    EXPECT_THAT(heardAfterSubmit, ElementsAre("Hola"));  // the button's own action comes first

    buttons[0]->Submit();
    EXPECT_THAT(Markers(), ElementsAre(true, false, false, false));
    EXPECT_EQ(Shown()[4], "English");
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(LocalizedControlsTest, ALevelSceneStartsInTheStoredLanguageAndLeavesNoHandlersBehind) {
    manager->SetLanguage(SystemLanguage::Spanish);
    // The level is loaded anew, so its texts and markers must pick up Spanish at start-up rather
    // than through a change event.
    world.LoadSceneNow("Level");
    test.Step();
    EXPECT_EQ(Shown()[5], "Nivel 2");
    EXPECT_THAT(Markers(), ElementsAre(false, true, true, false));

    // The labels and buttons die here while the manager lives on with the run object, so Shown()
    // and Markers() can't be used past this point. A handler left behind would be called on a
    // destroyed object by the next SetLanguage().
    world.LoadSceneNow("Empty");
    EXPECT_FALSE(manager->OnLocalizationChanged.HasSubscribers());
    manager->SetLanguage(SystemLanguage::English);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// A device whose language the game has no column for reads English, and English is ticked; every
// Chinese variant ticks the Chinese button.
struct DeviceCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* locale;
    std::vector<bool> markers;
    const char* hello;
};

class LocalizedControlsDeviceTest : public LocalizedControlsTest,
                                    public ::testing::WithParamInterface<DeviceCase> {
protected:
    // GetParam() is static and its value is set before the fixture is constructed, so it can be
    // used here while the bases are still being built.
    LocalizedControlsDeviceTest() : LocalizedControlsTest(GetParam().locale) {}
};

TEST_P(LocalizedControlsDeviceTest, TheLanguageInUseIsTickedWhateverTheDeviceLanguage) {
    EXPECT_THAT(Markers(), ::testing::ElementsAreArray(GetParam().markers));
    EXPECT_EQ(Shown()[0], GetParam().hello);
    EXPECT_EQ(world.GetSettings().GetInt("language", -1), -1);  // following the device stores nothing
}

// In the two Chinese rows the Chinese button is ticked while the text stays English, because the
// table has no such column.
INSTANTIATE_TEST_SUITE_P(
    Devices, LocalizedControlsDeviceTest,
    ::testing::Values(DeviceCase{"C", "C.UTF-8", {true, false, false, false}, "Hello"},
                      DeviceCase{"French", "fr_FR.UTF-8", {true, false, false, false}, "Hello"},
                      DeviceCase{"None", "", {true, false, false, false}, "Hello"},
                      DeviceCase{"Spanish", "es_AR.UTF-8", {false, true, true, false}, "Hola"},
                      DeviceCase{"ChineseTraditional", "zh_TW.UTF-8", {false, false, false, true}, "Hello"},
                      DeviceCase{"ChineseSimplified", "zh_CN.UTF-8", {false, false, false, true}, "Hello"}),
    [](const ::testing::TestParamInfo<DeviceCase>& device) { return std::string(device.param.name); });

}  // namespace

// Stands outside the unnamed namespace so other source files can link to it, while the installer
// type itself stays local.
void RegisterLocalizedControlsTestTypes(Engine::TypeRegistry& registry) {
    registry.Register<LevelRecordInstaller, Engine::Installer>("TestLevelRecordInstaller");
}
