/*
 * Checks how a folder of documents becomes scenes: the fixture writes files, the catalog registers
 * them, the world loads them and the validator reports on them. Files are written before the call
 * that reads them. Probe components note their creation in a shared journal, from which the build
 * order is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/ContentValidator.h"
#include "engine/scene/tests/ContentFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SceneCatalogTest = ContentFixture;

TEST_F(SceneCatalogTest, EveryDocumentOfTheScenesFolderIsASceneNamedByItsFile) {
    Write("scenes/Splash.json", R"({"objects": [{"name": "Logo"}]})");
    Write("scenes/Level 1.json", R"({"objects": [{"name": "Board"}]})");
    Write("scenes/notes.txt", "not a scene");
    // Splash.json and Level 1.json make the 2; notes.txt is passed over. A scene's name is its
    // file name without the extension, space included.
    EXPECT_EQ(catalog.RegisterFolder(), 2u);
    EXPECT_TRUE(world.HasScene("Splash"));
    EXPECT_TRUE(world.HasScene("Level 1"));
    EXPECT_FALSE(world.HasScene("notes"));
    world.LoadSceneNow("Level 1");
    EXPECT_EQ(world.ActiveSceneName(), "Level 1");
    EXPECT_NE(world.FindObject("Board"), nullptr);
}

TEST_F(SceneCatalogTest, TheRunWideDocumentIsBuiltFirstOnceAndKeptAcrossScenes) {
    Write("RunWide.json",
          R"({"objects": [{"name": "Services", "components": [{"type": "SceneTest.Probe"}]}]})");
    Write("scenes/A.json", R"({"objects": [{"name": "InA", "components": [{"type": "SceneTest.Probe"}]}]})");
    Write("scenes/B.json", R"({"objects": [{"name": "InB", "components": [{"type": "SceneTest.Probe"}]}]})");
    catalog.RegisterFolder();
    world.LoadSceneNow("A");
    EXPECT_TRUE(catalog.RunWideBuilt());
    // Order matters here: loading A builds the run-wide document ahead of the scene's own objects.
    EXPECT_THAT(CreateJournal(), ElementsAre("Services", "InA"));
    const Handle<SceneObject> services(world.FindObject("Services"));
    ASSERT_NE(services, nullptr);
    EXPECT_TRUE(services->KeptAcrossScenes());

    world.LoadScene("B");
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "B");
    // Compares addresses, because a rebuilt Services would also be found by name. The journal
    // below agrees: two loads, one Services entry.
    EXPECT_EQ(world.FindObject("Services"), services.Get());
    EXPECT_EQ(world.FindObject("InA"), nullptr);
    EXPECT_THAT(CreateJournal(), ElementsAre("Services", "InA", "InB"));
    EXPECT_THAT(ErrorTexts(), IsEmpty());
}

TEST_F(SceneCatalogTest, TheValidatorReportsEveryProblemOfAContentFolderAndPassesAGoodOne) {
    WriteAssets();
    Write("RunWide.json", R"({"objects": [{"name": "Services"}]})");
    Write("scenes/Good.json", R"({"objects": [{"name": "Root", "components": [{"type": "SceneTest.Probe",
        "fields": {"texture": "ui.png", "prefab": "templates/Coin.template.json"}}]}]})");
    Write("README.md", "notes for designers are not content");
    ContentReport report = ContentValidator::Validate(content);
    EXPECT_THAT(report.errors, IsEmpty());
    // RunWide.json and scenes/Good.json; README.md adds neither a document nor an error.
    EXPECT_EQ(report.documents, 2u);
    EXPECT_EQ(report.assets, 7u);

    Write("scenes/Bad.json", R"({"objects": [{"name": "Root", "components": [{"type": "Nope"}]}]})");
    Write("broken.png", "not a picture");
    Write("mystery.bin", "?");
    report = ContentValidator::Validate(content);
    std::vector<std::string> texts;
    for (const ContentError& error : report.errors) {
        texts.push_back(error.Text());
    }
    // The good files are still in the folder and add no error. ElementsAre also fixes the order:
    // the file of no known kind, the bad document, then the undecodable picture.
    EXPECT_THAT(texts, ElementsAre(R"(content/mystery.bin: no kind of asset reads files like "mystery.bin")",
                                   "content/scenes/Bad.json: Root: component Nope: unknown component type",
                                   "content/broken.png: not a PNG or JPEG image"));
}

}  // namespace
}  // namespace Engine::Testing
