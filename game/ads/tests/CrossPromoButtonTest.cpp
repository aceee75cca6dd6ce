/*
 * Checks how a tile plays, opens and hides the built-in default promotion, which has index -1. A
 * test writes a description and a picture into a built-in folder, lets the service load them as a
 * task, then makes a tile and steps the world so that the tile starts and fills itself. The load
 * has to come before the tile's first step, because that is when the tile chooses its content.
 * Expectations then read the tile's own fields, the texture scale and offset of its material, and
 * what the recording opener and transport saw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/math/Vector4.h"
#include "engine/render/Material.h"
#include "game/ads/tests/CrossPromoFixture.h"

namespace Kavora::Testing {
namespace {

using ::testing::ElementsAre;

// Tiles filled by the built-in default promotion: a 4 × 3 sheet of 128-pixel cells, read from a
// built-in data folder of the test's own.
class CrossPromoButtonTest : public CrossPromoFixture {
protected:
    void LoadDefault(std::string_view description, int width, int height) {
        // Both files must be in place and the folder set before the task starts; the four steps
        // then give the load frames to finish, so callers can check the result at once.
        const std::filesystem::path builtIn = test.DataFolder() / "built-in";
        WriteFile(builtIn / "cp_def.bin", description);
        WriteFile(builtIn / "cp_def_img.bin", Png(width, height));
        World().Folders().SetBuiltIn(builtIn);
        World().StartTask(crossPromo->LoadDefaultData());
        test.Step(4);
    }

    // The scale is in x and y, the offset in z and w.
    static Engine::Vector4 ScaleOffset(const CrossPromoButton& tile) {
        return tile.image->GetMaterial().GetVector(Engine::Material::kTextureScaleOffset);
    }

    // Real click and impression links are given so that a ping, if one were sent, would show up in
    // the transport's count.
    static constexpr const char* kDefault =
        R"({"imageLink":"","clickedLink":"https://track.test/click/default","name":"Bubble Parade",)"
        R"("impressionLink":"https://track.test/impression/default","campaignId":"","bundleId":"com.quorvel.bubbleparade",)"
        R"("appId":"","resolution":"128x128"})";
};

void ExpectVector(Engine::Vector4 actual, Engine::Vector4 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}

// 512 / 128 gives four columns and 384 / 128 three rows. The vertical offset counts from the
// bottom, so cell 0, in the top row, starts at 2/3.
TEST_F(CrossPromoButtonTest, AFourByThreeSheetPlaysItsCellsRowByRowFromTheTopLeft) {
    LoadDefault(kDefault, 512, 384);
    ASSERT_TRUE(crossPromo->HasDefaultCrossPromo());
    CrossPromoButton& tile = MakeTile("tile");
    test.Step();

    ASSERT_TRUE(tile.hasContent);
    EXPECT_EQ(tile.index, -1);
    EXPECT_EQ(tile.GameName->Text(), "Bubble Parade");
    EXPECT_EQ(tile.image->ShownTexture(), crossPromo->GetTexture(-1));
    EXPECT_EQ(tile.crossPromoCol, 4);
    EXPECT_EQ(tile.crossPromoRow, 3);
    ExpectVector(ScaleOffset(tile), {0.25f, 1.0f / 3, 0.0f, 2.0f / 3});

    // Set by hand to test the geometry without the clock: 5 is column 1 of row 1, hence offsets
    // 1/4 and 1/3; 11 is the last cell, column 3 of row 2, hence 3/4 and 0.
    tile.crossPromoFrame = 5;
    tile.UpdateCrossPromoFrame();
    ExpectVector(ScaleOffset(tile), {0.25f, 1.0f / 3, 0.25f, 1.0f / 3});
    tile.crossPromoFrame = 11;
    tile.UpdateCrossPromoFrame();
    ExpectVector(ScaleOffset(tile), {0.25f, 1.0f / 3, 0.75f, 0.0f});
}

TEST_F(CrossPromoButtonTest, AFrameOfAHundredTwentyMillisecondsAdvancesTwoCellsAndATimeScaleOfZeroHolds) {
    LoadDefault(kDefault, 512, 384);
    test.Clock().SetFrameDelta(0.12);
    CrossPromoButton& tile = MakeTile("tile");
    test.Step();  // filled, then its first frame
    EXPECT_EQ(tile.crossPromoFrame, 2);
    // A cell lasts 0.05 s, so 0.12 s passes two cells and carries 0.02 s over to the next frame.
    EXPECT_NEAR(tile.crossPromoTime, 0.02f, 1e-5f);
    ExpectVector(ScaleOffset(tile), {0.25f, 1.0f / 3, 0.5f, 2.0f / 3});

    test.Step(5);  // 0.72 s in all: fourteen cells, the twelve of the loop and two more
    EXPECT_EQ(tile.crossPromoFrame, 2);

    World().GetTime().SetTimeScale(0.0);
    const float time = tile.crossPromoTime;
    test.Step(10);
    EXPECT_EQ(tile.crossPromoFrame, 2);
    // Exact equality is meant: under a time scale of zero not even a fraction of a cell may build
    // up.
    EXPECT_EQ(tile.crossPromoTime, time);
}

TEST_F(CrossPromoButtonTest, ASheetOfOneCellOrNoGridIsShownWhole) {
    LoadDefault(kDefault, 128, 128);
    CrossPromoButton& single = MakeTile("single");
    test.Step();
    test.Step(20);
    EXPECT_EQ(single.crossPromoFrame, 0);
    ExpectVector(ScaleOffset(single), {1.0f, 1.0f, 0.0f, 0.0f});

    // A picture smaller than one cell rounds to no grid: the whole picture, still.
    LoadDefault(kDefault, 60, 60);
    CrossPromoButton& small = MakeTile("small");
    test.Step();
    EXPECT_EQ(small.crossPromoCol, 0);
    EXPECT_EQ(small.crossPromoScale, Engine::Vector2(1, 1));
    ExpectVector(ScaleOffset(small), {1.0f, 1.0f, 0.0f, 0.0f});
}

TEST_F(CrossPromoButtonTest, TappingTheDefaultOpensItsStorePageWithoutAClickOrAPing) {
    LoadDefault(kDefault, 512, 384);
    CrossPromoButton& tile = MakeTile("tile");
    test.Step();
    // Counted after the tile has filled, so only requests caused by the tap could change it.
    const std::size_t sent = http->Sent().size();
    tile.OnButtonPressed();
    test.Step(2);
    // The default has an empty campaignId, so the address carries no referrer part.
    EXPECT_THAT(urls->Opened(), ElementsAre("market://details?id=com.quorvel.bubbleparade"));
    EXPECT_TRUE(TrackedEvents().empty());
    EXPECT_EQ(http->Sent().size(), sent);
}

TEST_F(CrossPromoButtonTest, WithoutPromotionsOrDefaultTheTileHidesAndIgnoresTaps) {
    CrossPromoButton& tile = MakeTile("tile");
    Engine::SceneObject& replacement = World().CreateObject("replacement");
    replacement.SetActive(false);
    tile.replacementObject = &replacement;
    tile.OnButtonPressed();  // before filling
    test.Step();

    EXPECT_FALSE(tile.hasContent);
    EXPECT_FALSE(tile.Object().ActiveSelf());
    EXPECT_TRUE(replacement.ActiveSelf());
    EXPECT_EQ(tile.image->ShownTexture(), nullptr);
    tile.OnButtonPressed();
    EXPECT_TRUE(urls->Opened().empty());
}

TEST_F(CrossPromoButtonTest, ADefaultDescriptionThatDoesNotDecodeIsNotOffered) {
    // The JSON breaks off inside an array. The picture is still loaded, so the texture exists
    // while the promotion is not offered, and a tile must go by the latter.
    LoadDefault("{\"name\": [", 512, 384);
    EXPECT_FALSE(crossPromo->HasDefaultCrossPromo());
    EXPECT_NE(crossPromo->GetTexture(-1), nullptr);
    EXPECT_TRUE(test.Logged("[Kavora]"));
    CrossPromoButton& tile = MakeTile("tile");
    test.Step();
    EXPECT_FALSE(tile.hasContent);
}

}  // namespace
}  // namespace Kavora::Testing
