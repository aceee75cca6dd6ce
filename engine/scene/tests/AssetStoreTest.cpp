/*
 * Checks how the asset store shares, converts and reports what it loads, both through the fields
 * of built scenes and by direct calls. The fixture writes its asset files before each test, and
 * tests add broken or late files of their own. Sharing is checked by comparing pointers, and
 * failures by their exact message texts, so a reworded message breaks these tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/SpriteSheet.h"
#include "engine/scene/tests/ContentFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AssetStoreTest : public ContentFixture {
protected:
    AssetStoreTest() { WriteAssets(); }
};

TEST_F(AssetStoreTest, EachAssetIsLoadedOnceAndSharedByEveryFieldAndScene) {
    // B spells the same files differently ("./ui.png" and "channels/../channels/OnWin.json"), so
    // the pointers match only if the store brings paths to one form before looking them up.
    constexpr std::string_view kScene = R"({"objects": [
      {"name": "A", "components": [{"type": "SceneTest.Probe",
        "fields": {"texture": "ui.png", "sprite": "ui.png#right", "channel": "channels/OnWin.json"}}]},
      {"name": "B", "components": [{"type": "SceneTest.Probe",
        "fields": {"texture": "./ui.png", "sprite": "ui.png#right", "channel": "channels/../channels/OnWin.json"}}]}]})";
    LoadScene("One", kScene);
    const Probe& a = ProbeAt("A");
    const Probe& b = ProbeAt("B");
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.sprite, b.sprite);
    EXPECT_EQ(a.channel, b.channel);
    EXPECT_EQ(a.sprite->GetTexture(), a.texture);
    // The right half of the picture, which is 4 pixels wide and 2 high.
    EXPECT_EQ(a.sprite->PixelRect(), (Rect{2, 0, 2, 2}));
    EXPECT_EQ(a.sprite->Pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(a.texture->PixelAt(3, 0), (Color{0, 0, 1, 1}));

    // Copies are taken before the second scene loads, because a and b refer to components of the
    // first. Holding them also keeps the assets alive, so an equal pointer afterwards means the
    // same asset and not a reused address.
    const auto texture = a.texture;
    const auto channel = a.channel;
    LoadScene("Two", kScene);
    EXPECT_EQ(ProbeAt("A").texture, texture);
    EXPECT_EQ(ProbeAt("A").channel, channel);
    EXPECT_EQ(store.Load<const Texture>("ui.png"), texture);
    // The sprite a field gets is the sheet's own object, not an equal one made for the field.
    EXPECT_EQ(store.Load<const SpriteSheet>("ui.sprites.json")->Find("right"), ProbeAt("A").sprite);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
}

TEST_F(AssetStoreTest, APictureWithoutANameIsTheWholePictureAsASprite) {
    const auto sprite = store.Load<const Sprite>("ui.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->PixelRect(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->PixelsPerUnit(), 2.0f);  // the sheet beside it sets the scale
    EXPECT_EQ(sprite->GetTexture(), store.Load<const Texture>("ui.png"));
}

TEST_F(AssetStoreTest, AFailureIsKeptLikeAnAssetAndReportedOnce) {
    std::string error;
    EXPECT_EQ(store.Load<const Texture>("later.png", &error), nullptr);
    EXPECT_EQ(error, "no such file (content/later.png)");
    // The file now exists, yet the second load must repeat the first answer: the failure is
    // remembered by path, and the error list does not grow.
    WriteBytes("later.png", TinyPng());
    EXPECT_EQ(store.Load<const Texture>("later.png", &error), nullptr);
    EXPECT_EQ(error, "no such file (content/later.png)");
    ASSERT_EQ(store.Errors().size(), 1u);
    EXPECT_EQ(store.Errors()[0].Text(), "content/later.png: no such file (content/later.png)");
}

TEST_F(AssetStoreTest, ProblemsInsideAssetFilesNameTheFileAndField) {
    Write("bad-settings.json",
          R"({"type": "SceneTest.Settings", "fields": {"build": "twelve", "colour": 1}})");
    // A 9 x 9 rectangle cannot fit the 4 x 2 picture, so the sheet loads without "huge" and the
    // later request for that sprite fails too.
    Write("bad.sprites.json", R"({"sprites": {"huge": {"rect": [0, 0, 9, 9]}}})");
    WriteBytes("bad.png", TinyPng());
    const auto settings = store.Load<const TestSettings>("bad-settings.json");
    ASSERT_NE(settings, nullptr);  // loaded with what could be read
    std::string error;
    EXPECT_EQ(store.Load<const Sprite>("bad.png#huge", &error), nullptr);
    EXPECT_EQ(error, "no sprite \"huge\" in \"bad.sprites.json\"");
    std::vector<std::string> texts;
    for (const ContentError& problem : store.Errors()) {
        texts.push_back(problem.Text());
    }
    // ElementsAre also fixes the order: the sheet's own problem comes before the failed request
    // that caused the sheet to be read.
    EXPECT_THAT(
        texts,
        ::testing::ElementsAre(
            R"(content/bad-settings.json: field "build": expected a whole number, got "twelve")",
            R"(content/bad-settings.json: field "colour": SceneTest.Settings has no field of this name)",
            R"(content/bad.sprites.json: field "sprites.huge.rect": the rectangle is not inside the 4 x 2 picture)",
            R"(content/bad.png: no sprite "huge" in "bad.sprites.json")"));
}

TEST_F(AssetStoreTest, KindsAreChosenByFieldTypeThenByFileSuffix) {
    std::string error;
    // LoadByFileKind returns a general asset, so a cast that gives a non-null pointer proves which
    // kind was chosen.
    EXPECT_NE(std::dynamic_pointer_cast<const Texture>(store.LoadByFileKind("ui.png", error)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<const SpriteSheet>(store.LoadByFileKind("ui.sprites.json", error)),
              nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<const TestChannel>(store.LoadByFileKind("channels/OnWin.json", error)),
        nullptr);
    EXPECT_EQ(store.LoadByFileKind("notes.xyz", error), nullptr);
    EXPECT_THAT(error, HasSubstr("no kind of asset reads files like \"notes.xyz\""));
    // A record type that is an asset reads from an asset file whatever the suffix says.
    EXPECT_NE(store.Load<const TestSettings>("settings.json"), nullptr);
    // The file is a valid channel asset, so this fails on the requested type and not on reading.
    EXPECT_EQ(store.Load<const TestSettings>("channels/OnWin.json", &error), nullptr);
    EXPECT_EQ(error, "\"channels/OnWin.json\" is not a SceneTest.Settings");
}

}  // namespace
}  // namespace Engine::Testing
