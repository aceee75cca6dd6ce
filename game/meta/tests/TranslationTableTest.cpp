/*
 * Loads the shipped translation table through a small scene and checks it from end to end. The
 * test first builds a content folder on disk, then registers and loads the scene, and after one
 * step works on the live components. One pass looks up the HUD ids in four languages; a second
 * drives the language button and checks that the manager, the name label and the button's marker
 * all follow. Later checks depend on the language that earlier ones left set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/meta/CurrentLanguageText.h"
#include "game/meta/LocalizationManager.h"
#include "game/screens/SelectLanguageButton.h"

namespace {

using Engine::SystemLanguage;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The game's own table behind a manager placed by a scene document, with a language button and
// the current language's name as designers write them.
constexpr std::string_view kSettings = R"({"objects": [
    {"name": "Localization", "components": [
        {"type": "LocalizationManager", "fields": {"localizationFile": "localization/Texts.tsv",
            "positiveTextCount": 20}},
        {"type": "LocalizationInstaller", "fields": {"localizationManager": "Localization"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Language", "components": [{"type": "UiElement"}, {"type": "TextLabel"},
            {"type": "CurrentLanguageText"}]},
        {"name": "Japanese", "components": [{"type": "UiElement"}, {"type": "Image"},
            {"type": "SelectLanguageButton", "fields": {"targetLanguage": "Japanese",
                "languageSelectedImage": "Canvas/Japanese/Marker"}}],
         "children": [{"name": "Marker", "components": [{"type": "UiElement"}, {"type": "Image"}]}]}]}]})";

TEST(TranslationTableTest, TheGamesTableHasTheHudTextsInEveryLanguageAndLoadsFromAScene) {
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    Engine::Platform::Of(world).SetFacts(std::make_unique<Engine::ScriptedDeviceFacts>());
    const std::filesystem::path content = test.DataFolder() / "content";
    std::filesystem::create_directories(content / "localization");
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::copy_file(test.ContentFolder() / "localization" / "Texts.tsv",
                               content / "localization" / "Texts.tsv");
    // The temporary stream closes at the end of this statement, so the scene is fully written
    // before the catalog looks at the folder.
    std::ofstream(content / "scenes" / "Settings.json", std::ios::binary) << kSettings;
    // The root has to point at the new folder before RegisterFolder(), and the file name
    // Settings.json gives the name loaded below.
    Engine::AssetStore::Of(world).SetRoot(content);
    Engine::SceneCatalog& catalog = Engine::SceneCatalog::Of(world);
    catalog.RegisterFolder();
    world.LoadSceneNow("Settings");
    test.Step();

    auto& manager = *world.FindComponent<Localization::LocalizationManager>();
    constexpr std::array kIds = {"SETTINGS", "MUSIC",    "SOUND",      "LANGUAGE",
                                 "CONTINUE", "X3_COINS", "COMING_SOON"};
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Spanish,
                                          SystemLanguage::Japanese, SystemLanguage::Chinese}) {
        SCOPED_TRACE(Engine::SystemLanguageName(language));
        manager.SetLanguage(language);
        // The bound comes from the scene's positiveTextCount, so with 20 the ids run from
        // ENDING_PHRASE_1 to ENDING_PHRASE_20.
        for (int n = 1; n <= manager.positiveTextCount; ++n) {
            // A text that starts with "Missing" is taken as the sign of an id without a
            // translation.
            EXPECT_THAT(manager.GetLocalizedTextWithId("ENDING_PHRASE_" + std::to_string(n)),
                        Not(StartsWith("Missing")));
        }
        for (const char* id : kIds) {
            EXPECT_THAT(manager.GetLocalizedTextWithId(id), Not(StartsWith("Missing"))) << id;
        }
        // The argument must turn up in the result, which shows that each language's LEVEL text has
        // a place for the number.
        const std::array<std::string, 1> seven = {"7"};
        EXPECT_THAT(manager.GetLocalizedTextWithId("LEVEL", seven), ::testing::HasSubstr("7"));
    }
    // The loop ended on Chinese; this sets a known language that differs from the button's
    // Japanese, so the marker must be off below.
    manager.SetLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(manager.GetLocalizedTextWithId("MUSIC"), "Música");

    auto& button = *world.FindComponent<UI::SelectLanguageButton>();
    EXPECT_FALSE(button.languageSelectedImage->Enabled());
    // Submit() skips the interactable test and runs the button's action directly. No step follows,
    // so the texts and the marker must change within this call.
    button.Submit();
    EXPECT_EQ(manager.GetLocalizedTextWithId("SETTINGS"), "設定");
    EXPECT_EQ(world.FindComponent<Localization::CurrentLanguageText>()
                  ->Object()
                  .GetComponent<Engine::TextLabel>()
                  ->Text(),
              "日本語");
    EXPECT_TRUE(button.languageSelectedImage->Enabled());
    EXPECT_THAT(catalog.Errors(), IsEmpty());
    EXPECT_THAT(test.Errors(), IsEmpty());
}

}  // namespace
