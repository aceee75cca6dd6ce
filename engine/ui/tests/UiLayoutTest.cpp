#include "engine/ui/tests/UiFixture.h"

namespace Engine::Testing {
namespace {

// A screen half the reference width and taller than the reference aspect: fitting the reference
// gives half a pixel per unit and a canvas of 1080 × 2400 units.
class UiLayoutTest : public UiFixture {
protected:
    UiLayoutTest() : UiFixture({540.0f, 1200.0f}) {}
    Canvas& canvas = MakeCanvas();
};

TEST_F(UiLayoutTest, AnchoredAndStretchedElementsOnANonReferenceScreen) {
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas.CanvasSize(), (Vector2{1080.0f, 2400.0f}));

    UiElement& panel =
        MakeElement("Panel", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -40}});
    UiElement& badge = MakeElement("Badge", canvas,
                                   {.anchorMin = {1, 1},
                                    .anchorMax = {1, 1},
                                    .position = {-10, -10},
                                    .size = {100, 50},
                                    .pivot = {1, 1}});
    UiElement& footer = MakeElement("Footer", panel,
                                    {.anchorMin = {0.5f, 0},
                                     .anchorMax = {0.5f, 0},
                                     .position = {0, 30},
                                     .size = {200, 80},
                                     .pivot = {0.5f, 0}});

    ExpectRect(panel.CanvasRect(), {20, 20, 1040, 2360});
    ExpectRect(panel.ScreenRect(), {10, 10, 520, 1180});
    ExpectRect(badge.CanvasRect(), {970, 2340, 100, 50});
    ExpectRect(badge.ScreenRect(), {485, 1170, 50, 25});
    ExpectRect(footer.CanvasRect(), {440, 50, 200, 80});
    ExpectRect(footer.ScreenRect(), {220, 25, 100, 40});
    ExpectRect(footer.LocalRect(), {-100, 0, 200, 80});
    // The transform stands on the pivot, in screen pixels.
    EXPECT_EQ(badge.GetTransform().Position().XY(), (Vector2{535.0f, 1195.0f}));
    EXPECT_EQ(footer.DrawingCanvas(), &canvas);
}

TEST_F(UiLayoutTest, ScaleModesMatchTheChosenSide) {
    struct Case {
        Vector2 screen;
        CanvasScaleMode mode;
        Vector2 canvasSize;
    };
    const Case cases[] = {
        {{1080, 1600}, CanvasScaleMode::Fit, {1296, 1920}},
        {{1080, 1600}, CanvasScaleMode::MatchWidth, {1080, 1600}},
        {{1080, 1600}, CanvasScaleMode::MatchHeight, {1296, 1920}},
        {{720, 1920}, CanvasScaleMode::Fit, {1080, 2880}},
        {{720, 1920}, CanvasScaleMode::MatchHeight, {720, 1920}},
        {{0, 0}, CanvasScaleMode::Fit, {1080, 1920}},
    };
    UiElement& full = MakeElement("Full", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode));
        input.SetScreenSize(c.screen);
        canvas.scaleMode = c.mode;
        EXPECT_NEAR(canvas.CanvasSize().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(canvas.CanvasSize().y, c.canvasSize.y, 1e-2f);
        ExpectRect(full.CanvasRect(), {0, 0, c.canvasSize.x, c.canvasSize.y});
        if (c.screen.x > 0) {
            ExpectRect(full.ScreenRect(), {0, 0, c.screen.x, c.screen.y});
        }
    }
}

TEST_F(UiLayoutTest, TheInputPhaseFollowsAScreenResizeAndFieldChanges) {
    UiElement& badge =
        MakeElement("Badge", canvas, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}});
    EXPECT_EQ(badge.GetTransform().Position().XY(), (Vector2{540.0f, 1200.0f}));
    input.SetScreenSize({1080.0f, 2400.0f});
    badge.anchoredPosition = {-100.0f, 0.0f};  // a plain field write, picked up by the next pass
    test.Step();
    EXPECT_EQ(badge.GetTransform().Position().XY(), (Vector2{980.0f, 2400.0f}));
}

TEST_F(UiLayoutTest, MovesMadeOnTheTransformAreTakenIntoTheAnchoredPosition) {
    UiElement& panel = MakeElement("Panel", canvas, {.position = {300, 0}, .size = {400, 400}});
    UiElement& coin = MakeElement("Coin", canvas, {.size = {50, 50}});

    // A move in world space (screen pixels, half a pixel per unit).
    coin.GetTransform().SetPosition({370.0f, 650.0f, 0.0f});
    EXPECT_EQ(coin.AnchoredPosition(), (Vector2{200.0f, 100.0f}));
    ExpectRect(coin.CanvasRect(), {715, 1275, 50, 50});

    // Re-parenting that keeps the world placement keeps the rectangle where it was.
    coin.GetTransform().SetParent(&panel.GetTransform(), true);
    test.Step();
    ExpectRect(coin.CanvasRect(), {715, 1275, 50, 50});
    EXPECT_EQ(coin.AnchoredPosition(), (Vector2{-100.0f, 100.0f}));

    // Setting the field afterwards wins over the last transform move.
    coin.SetAnchoredPosition({0.0f, 0.0f});
    ExpectRect(coin.CanvasRect(), {815, 1175, 50, 50});
}

TEST_F(UiLayoutTest, TheDrawingCanvasIsTheNearestEnabledOne) {
    UiElement& panel = MakeElement("Panel", canvas, {});
    Canvas& inner = panel.Object().AddComponent<Canvas>();
    UiElement& leaf = MakeElement("Leaf", panel, {});
    EXPECT_FALSE(inner.IsRoot());
    EXPECT_EQ(&inner.RootCanvas(), &canvas);
    EXPECT_EQ(leaf.DrawingCanvas(), &inner);
    inner.SetEnabled(false);
    EXPECT_EQ(leaf.DrawingCanvas(), &canvas);
    // A nested canvas is laid out as an element of its parent.
    ExpectRect(panel.CanvasRect(), {490, 1150, 100, 100});
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST(UiServiceTest, TheFirstCanvasCreatesTheServiceAndBringsItsElement) {
    TestWorld test;
    World& world = test.GetWorld();
    EXPECT_EQ(world.GetSystem<UiSystem>(), nullptr);
    SceneObject& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    ASSERT_NE(world.GetSystem<UiSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<UiSystem>()->Order(), 200);
    EXPECT_NE(root.GetComponent<UiElement>(), nullptr);
    // An image brings its element too, and sits in the canvas's rectangle at once.
    Image& image = world.CreateObject("Image", &root.GetTransform()).AddComponent<Image>();
    ExpectRect(image.Element().CanvasRect(), {490, 910, 100, 100});
}

}  // namespace
}  // namespace Engine::Testing
