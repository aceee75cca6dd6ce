/*
 * Tests the path from components in a world to the draw list a renderer receives. The fixture sets
 * up a camera, a shared sprite and a renderer that stores each list; a test adds objects, steps
 * the world through Frame and looks at the newest list. The cases cover draw order, sprite and
 * line geometry, what is left out, running without a renderer, and copying objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Keeps a copy of every list it is handed (the pointers inside stay valid in these tests).
class TestRenderer final : public Renderer {
public:
    explicit TestRenderer(std::vector<DrawList>& lists) : lists_(&lists) {}
    void RenderWorld(const DrawList& list) override { lists_->push_back(list); }

private:
    // Points at the fixture's vector, so the lists remain after the renderer is replaced or
    // destroyed.
    std::vector<DrawList>* lists_;
};

class RenderSystemTest : public ::testing::Test {
protected:
    // Declared before the world, so it is destroyed after it and the renderer's pointer stays
    // good.
    std::vector<DrawList> lists;
    TestWorld test;
    World& world = test.GetWorld();
    std::shared_ptr<Texture> texture = Texture::Solid(64, 32, Color::White());
    // The rectangle is 32 by 16 pixels at 16 pixels per unit, so the sprite measures 2 by 1 world
    // units. The off-centre pivot makes a mistake in flipping or turning visible in the corners.
    std::shared_ptr<const Sprite> sprite =
        std::make_shared<Sprite>(texture, Rect{16, 4, 32, 16}, Vector2{0.25f, 0.5f}, 16.0f);

    void SetUp() override {
        world.CreateObject("Camera").AddComponent<Camera>().halfHeight = 4.0f;
        // Frame needs this renderer: without one no list arrives and lists.back() would read an
        // empty vector.
        RenderSystem::Of(world).SetRenderer(std::make_unique<TestRenderer>(lists));
    }

    // The tag goes into the red channel, where Tags finds it again. The reference returned lets a
    // test change the component before the next frame.
    SpriteRenderer& AddSprite(const char* name, Vector3 position, int order = 0, float tag = 0.0f) {
        SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingOrder = order;
        renderer.color = {tag, 0.0f, 0.0f, 1.0f};
        return renderer;
    }

    // The reference points into the vector, and the next frame's push_back may move its elements.
    // Finish with one list, or copy from it, before stepping again.
    const DrawList& Frame() {
        test.Step();
        return lists.back();
    }

    // The red component of each item's colour, which the tests use to tell items apart.
    static std::vector<float> Tags(const DrawList& list) {
        std::vector<float> tags;
        for (const DrawItem& item : list.items) {
            if (const auto* s = std::get_if<SpriteDraw>(&item.shape)) {
                tags.push_back(s->color.r);
            } else {
                // An item that is not a sprite must be a line here; std::get throws for another
                // shape.
                tags.push_back(std::get<LineDraw>(item.shape).startColor.r);
            }
        }
        return tags;
    }
};

TEST_F(RenderSystemTest, ItemsAreOrderedBySortingOrderThenFarthestFirstThenObjectOrder) {
    // Created first but expected last, since sorting order 1 outweighs both depth and creation
    // order.
    AddSprite("Front", {0, 0, 0}, 1, 0.1f);
    AddSprite("Far", {0, 0, 5}, 0, 0.2f);
    AddSprite("Near", {0, 0, -1}, 0, 0.3f);
    // Same order and depth as "Far", so only the order of creation separates the two.
    AddSprite("Far too", {0, 0, 5}, 0, 0.4f);
    auto& line = world.CreateObject("Line").AddComponent<LineRenderer>();
    // Both points lie at z 0, which places the line between the sprites at z 5 and z -1 and shows
    // that lines and sprites are sorted together.
    line.points = {{0, 0, 0}, {1, 1, 0}};
    line.startColor = {0.5f, 0, 0, 1};
    AddSprite("Behind everything", {0, 0, 0}, -2, 0.6f);

    const DrawList& list = Frame();
    ASSERT_TRUE(list.camera.has_value());
    EXPECT_FLOAT_EQ(list.camera->halfHeight, 4.0f);
    // Order -2 comes first (0.6), then order 0 from z 5 down to z -1 (0.2, 0.4, 0.5, 0.3), then
    // order 1 (0.1).
    EXPECT_THAT(Tags(list), ElementsAre(0.6f, 0.2f, 0.4f, 0.5f, 0.3f, 0.1f));
}

TEST_F(RenderSystemTest, ASpriteArrivesWithItsTransformTextureRectangleFlipsAndTint) {
    SpriteRenderer& renderer = AddSprite("Sprite", {10, 20, 3});
    renderer.GetTransform().SetLocalRotation(90.0f);
    renderer.GetTransform().SetLocalScale({2, 1, 1});
    // Set through the interface, as code that knows only Tintable would do it.
    static_cast<Tintable&>(renderer).SetTint({0.2f, 0.4f, 0.6f, 0.5f});

    // Copied out of the list, because a second frame follows below.
    const auto draw = std::get<SpriteDraw>(Frame().items.at(0).shape);
    EXPECT_EQ(draw.texture, texture.get());
    // A 16-pixel rectangle 4 pixels up from the bottom of a 32-pixel texture starts 12 down from its top.
    EXPECT_EQ(draw.sourceRect, (Rect{16, 12, 32, 16}));
    // The size is 32 / 16 by 16 / 16, before the object's scale, which is passed separately.
    EXPECT_EQ(draw.size, (Vector2{2, 1}));
    EXPECT_EQ(draw.pivot, (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(draw.position, (Vector3{10, 20, 3}));
    EXPECT_FLOAT_EQ(draw.rotation, 90.0f);
    EXPECT_EQ(draw.scale, (Vector2{2, 1}));
    EXPECT_EQ(draw.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_FALSE(draw.flipX);
    // Local corners (-0.5..1.5) x (-0.5..0.5), scaled by 2 in x, turned a quarter to the left.
    const std::vector<Vector2> expected{{10.5f, 19}, {10.5f, 23}, {9.5f, 23}, {9.5f, 19}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(draw.corners[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(draw.corners[i].y, expected[i].y, 1e-5) << i;
    }

    renderer.flipX = true;
    renderer.flipY = true;
    const auto flipped = std::get<SpriteDraw>(Frame().items.at(0).shape);
    EXPECT_TRUE(flipped.flipX);
    EXPECT_TRUE(flipped.flipY);
    // Mirrored through the pivot: the texture's bottom-left corner lands at local (0.5, 0.5).
    EXPECT_NEAR(flipped.corners[0].x, 9.5f, 1e-5);
    EXPECT_NEAR(flipped.corners[0].y, 21.0f, 1e-5);
    // The opposite corner goes from (1.5, 0.5) to (-1.5, -0.5), scales to (-3, -0.5), turns to
    // (0.5, -3) and ends at (10.5, 17).
    EXPECT_NEAR(flipped.corners[2].x, 10.5f, 1e-5);
    EXPECT_NEAR(flipped.corners[2].y, 17.0f, 1e-5);
}

TEST_F(RenderSystemTest, HiddenRenderersAndEmptyShapesAreLeftOut) {
    AddSprite("Shown", {0, 0, 0}, 0, 0.1f);
    // Each of the next four objects has a single reason to be left out, so a tag in the result
    // names the check that failed.
    AddSprite("Disabled", {0, 0, 0}, 0, 0.2f).SetEnabled(false);
    AddSprite("Inactive", {0, 0, 0}, 0, 0.3f).Object().SetActive(false);
    AddSprite("No sprite", {0, 0, 0}, 0, 0.4f).sprite = nullptr;
    auto& dot = world.CreateObject("One point").AddComponent<LineRenderer>();
    // One point makes no segment, so there is nothing to draw.
    dot.points = {{1, 1, 0}};
    EXPECT_THAT(Tags(Frame()), ElementsAre(0.1f));

    // The list still arrives without a camera, but empty, although "Shown" is as visible as
    // before.
    world.FindObject("Camera")->SetActive(false);
    const DrawList& blind = Frame();
    EXPECT_FALSE(blind.camera.has_value());
    EXPECT_TRUE(blind.items.empty());
}

TEST_F(RenderSystemTest, LinesArriveInWorldSpaceWithTheirWidthsAndColours) {
    SceneObject& object = world.CreateObject("Band");
    object.GetTransform().SetPosition({1, 2, 0});
    object.GetTransform().SetLocalScale({2, 2, 1});
    auto& line = object.AddComponent<LineRenderer>();
    // The points are now local, so the object's scale and position apply to them.
    line.useWorldSpace = false;
    line.SetPositionCount(2);
    // Point 0 is left as SetPositionCount made it, and the result below expects it at the local
    // origin.
    line.SetPosition(1, {1, 0, 0});
    line.startWidth = 0.15f;
    line.endWidth = 0.05f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};

    const auto draw = std::get<LineDraw>(Frame().items.at(0).shape);
    // Local (1, 0, 0) is doubled and moved by (1, 2, 0) to (3, 2, 0). The widths below stay
    // unscaled.
    EXPECT_THAT(draw.points, ElementsAre(Vector3{1, 2, 0}, Vector3{3, 2, 0}));
    EXPECT_FLOAT_EQ(draw.startWidth, 0.15f);
    EXPECT_FLOAT_EQ(draw.endWidth, 0.05f);
    EXPECT_EQ(draw.startColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(draw.endColor, (Color{0, 0, 1, 1}));

    // The tint colours the whole line; a point past the end is an error and changes nothing.
    static_cast<Tintable&>(line).SetTint({0, 1, 0, 0.5f});
    // With two points the last valid index is 1, so 2 is the first one outside.
    line.SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line.endColor, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_TRUE(test.Logged("line point 2 is outside its 2 points"));
}

TEST_F(RenderSystemTest, WithoutARendererNothingIsHandedOver) {
    AddSprite("Sprite", {0, 0, 0});
    test.Step(2);
    // One list per step proves the renderer was working, so the unchanged count further down means
    // something.
    EXPECT_EQ(lists.size(), 2U);
    RenderSystem::Of(world).SetRenderer(nullptr);
    test.Step(3);
    EXPECT_EQ(lists.size(), 2U);
    EXPECT_EQ(RenderSystem::Of(world).GetRenderer(), nullptr);
}

TEST_F(RenderSystemTest, RenderersAreRegisteredSoCopiesKeepTheirLook) {
    // Order 3, the red tag and the flip differ from the component's defaults, so a field that was
    // not copied shows.
    SpriteRenderer& original = AddSprite("Dot", {0, 0, 0}, 3, 0.7f);
    original.flipY = true;
    auto& line = original.Object().AddComponent<LineRenderer>();
    line.points = {{0, 0, 0}, {2, 0, 0}};
    line.useWorldSpace = false;

    SceneObject& copy = world.Instantiate(original.Object());
    const auto* picture = copy.GetComponent<SpriteRenderer>();
    const auto* band = copy.GetComponent<LineRenderer>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(picture->sprite, original.sprite);
    EXPECT_EQ(picture->color, original.color);
    EXPECT_TRUE(picture->flipY);
    EXPECT_EQ(picture->sortingOrder, 3);
    EXPECT_EQ(band->points, line.points);
    EXPECT_FALSE(band->useWorldSpace);
    // No material is set on the original, so the field is looked up by name instead of compared.
    EXPECT_NE(TypeRegistry::Instance().Find("SpriteRenderer")->FindField("material"), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
