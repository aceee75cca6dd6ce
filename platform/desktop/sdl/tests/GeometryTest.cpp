/*
 * Checks the arithmetic behind drawing with plain numbers, without opening a window or a renderer:
 * fitting the game between bars, turning lines into triangles, outlining radial fills and cutting
 * repeated textures into tiles. Each test calls one helper and compares the result with values
 * worked out by hand. Points that come from floating-point sums go through the Near matcher, while
 * viewports are whole pixels and must match exactly.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "platform/desktop/sdl/Letterbox.h"
#include "platform/desktop/sdl/LineMesh.h"
#include "platform/desktop/sdl/RadialFill.h"
#include "platform/desktop/sdl/TextureTiling.h"

namespace Desktop {
namespace {

using Engine::Vector2;

// Each axis is compared on its own, so the tolerance is a box and not a circle. A NaN coordinate
// fails, since its comparison is false.
MATCHER_P2(Near, expected, tolerance, "") {
    return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance;
}

TEST(LetterboxTest, FitsTheGameAtItsAspectRatioWithBarsOnTheOtherSides) {
    Letterbox box({540.0f, 960.0f});
    struct Case {
        Vector2 output;
        PixelRect viewport;
    };
    // At 1000 x 960 the height limits the scale to 1, which leaves (1000 - 540) / 2 = 230 pixels
    // of bar on each side. At 540 x 1200 the bars are (1200 - 960) / 2 = 120 high. At 1 x 1 the
    // exact width would be 0.5625 of a pixel, yet the viewport keeps a whole one.
    for (const Case& c : {Case{{540, 960}, {0, 0, 540, 960}}, Case{{1080, 1920}, {0, 0, 1080, 1920}},
                          Case{{1000, 960}, {230, 0, 540, 960}}, Case{{540, 1200}, {0, 120, 540, 960}},
                          Case{{1, 1}, {0, 0, 1, 1}}}) {
        box.Update(c.output, c.output);
        EXPECT_EQ(box.Viewport(), c.viewport) << c.output.x << " x " << c.output.y;
    }
}

TEST(LetterboxTest, MapsWindowPointsThroughBarsAndHighDpiScaleToTheGamesScreenYUp) {
    Letterbox box({540.0f, 960.0f});
    // A window of 500 x 480 points drawing 1000 x 960 pixels: the game is 540 pixels wide at 230.
    box.Update({500, 480}, {1000, 960});
    EXPECT_EQ(box.ScreenSize(), (Vector2{540, 960}));
    EXPECT_THAT(box.WindowToScreen({115, 480}), Near(Vector2{0, 0}, 1e-3f));    // bottom-left of the game
    EXPECT_THAT(box.WindowToScreen({385, 0}), Near(Vector2{540, 960}, 1e-3f));  // top-right
    // Window points count down from the top. (250, 120) is pixel (500, 240), then 500 - 230 = 270
    // across and 960 - 240 = 720 up.
    EXPECT_THAT(box.WindowToScreen({250, 120}), Near(Vector2{270, 720}, 1e-3f));
    EXPECT_THAT(box.WindowToScreen({0, 240}), Near(Vector2{-230, 480}, 1e-3f));  // on a bar: outside
    EXPECT_THAT(box.FractionToScreen({0.5f, 0.25f}), Near(Vector2{270, 720}, 1e-3f));
}

TEST(LineMeshTest, AStraightLineIsAStripWhoseWidthAndColourRunAlongIt) {
    Mesh mesh;
    const std::vector<Vector2> points{{0, 0}, {50, 0}, {50, 0}, {100, 0}};  // a repeated point is dropped
    // Three distinct points give two vertices each, 6 in all, and two segments of two triangles
    // give 12 indices. Even vertices lie to the left of the direction of travel and odd ones to
    // the right, each half the local width away.
    LineMesh::Append(mesh, points, 10.0f, 30.0f, {1, 0, 0, 1}, {0, 0, 1, 1});
    ASSERT_EQ(mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh.indices.size(), 12u);
    EXPECT_THAT(mesh.vertices[0].position, Near(Vector2{0, 5}, 1e-4f));
    EXPECT_THAT(mesh.vertices[1].position, Near(Vector2{0, -5}, 1e-4f));
    EXPECT_THAT(mesh.vertices[2].position, Near(Vector2{50, 10}, 1e-4f));  // halfway: width 20
    EXPECT_THAT(mesh.vertices[5].position, Near(Vector2{100, -15}, 1e-4f));
    EXPECT_FLOAT_EQ(mesh.vertices[2].color.r, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].color.b, 0.5f);
}

TEST(LineMeshTest, CornersAreMitredAndCappedAndTooFewPointsDrawNothing) {
    Mesh mesh;
    const std::vector<Vector2> corner{{0, 0}, {10, 0}, {10, 10}};
    LineMesh::Append(mesh, corner, 2.0f, 2.0f, {}, {});
    // The outer corner of a right angle is a mitre of √2 half-widths.
    EXPECT_THAT(mesh.vertices[3].position, Near(Vector2{11, -1}, 1e-4f));
    // Append adds to what the mesh already holds, so without clearing, vertex 2 below would still
    // belong to the previous corner.
    mesh.Clear();
    // The line turns back on itself at about 0.001 radians. An uncapped mitre would reach roughly
    // 2000 units from the corner.
    const std::vector<Vector2> hairpin{{0, 0}, {10, 0}, {0, 0.01f}};
    LineMesh::Append(mesh, hairpin, 2.0f, 2.0f, {}, {});
    EXPECT_LE((mesh.vertices[2].position - Vector2{10, 0}).Length(), LineMesh::kMitreLimit + 1e-3f);
    mesh.Clear();
    // The repeated point is dropped, which leaves one point and no segment to give a direction.
    const std::vector<Vector2> one{{3, 3}, {3, 3}};
    LineMesh::Append(mesh, one, 2.0f, 2.0f, {}, {});
    EXPECT_TRUE(mesh.Empty());
}

TEST(RadialFillTest, SweepsFromTheOriginSideThroughTheCornersItPasses) {
    using Engine::FillOrigin;
    struct Case {
        float amount;
        FillOrigin origin;
        bool clockwise;
        std::vector<Vector2> outline;
    };
    // Outlines lie in a unit square with y up, and the amount is a share of a full turn. A quarter
    // clockwise from the top middle passes the corner (1, 1) and ends at (1, 0.5). An eighth from
    // the right ends exactly on a corner, which is listed once. A full turn repeats its starting
    // point at the end.
    const std::vector<Case> cases{
        {0.25f, FillOrigin::Top, true, {{0.5f, 1}, {1, 1}, {1, 0.5f}}},
        {0.25f, FillOrigin::Top, false, {{0.5f, 1}, {0, 1}, {0, 0.5f}}},
        {0.5f, FillOrigin::Bottom, true, {{0.5f, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
        {0.125f, FillOrigin::Right, false, {{1, 0.5f}, {1, 1}}},
        {1.0f, FillOrigin::Left, true, {{0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0.5f}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector2> outline = RadialFill::Outline(c.amount, c.origin, c.clockwise);
        // Stops the test on a wrong size, so the loop below cannot index past the expected points.
        ASSERT_EQ(outline.size(), c.outline.size()) << c.amount;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            EXPECT_THAT(outline[i], Near(c.outline[i], 1e-5f)) << c.amount << " point " << i;
        }
    }
    EXPECT_TRUE(RadialFill::Outline(0.0f, FillOrigin::Top, true).empty());
    // NaN is neither above nor below zero, so it needs a case of its own beside the zero amount.
    EXPECT_TRUE(RadialFill::Outline(std::nanf(""), FillOrigin::Top, true).empty());
}

TEST(TextureTilingTest, CutsRepeatsSoEachTileStaysInsideOneCopyOfTheTexture) {
    const auto identity = TextureTiling::Tiles({1, 1, 0, 0});
    ASSERT_EQ(identity.size(), 1u);
    EXPECT_FLOAT_EQ(identity[0].uRight, 1.0f);
    EXPECT_FLOAT_EQ(identity[0].vBottom, 1.0f);  // the bottom of the rectangle shows the bottom row
    EXPECT_FLOAT_EQ(identity[0].vTop, 0.0f);

    // Offset by half a texture across: the left half shows the texture's right half.
    const auto shifted = TextureTiling::Tiles({1, 1, 0.5f, 0});
    // Across the rectangle u runs from 0.5 to 1.5 and crosses a copy's edge at 1, halfway along.
    // The cut falls there, and the second piece starts again at 0.
    ASSERT_EQ(shifted.size(), 2u);
    EXPECT_FLOAT_EQ(shifted[0].right, 0.5f);
    EXPECT_FLOAT_EQ(shifted[0].uLeft, 0.5f);
    EXPECT_FLOAT_EQ(shifted[0].uRight, 1.0f);
    EXPECT_FLOAT_EQ(shifted[1].uLeft, 0.0f);
    EXPECT_FLOAT_EQ(shifted[1].uRight, 0.5f);

    EXPECT_EQ(TextureTiling::Tiles({3, 2, 0, 0}).size(), 6u);
    // Moving the range 0 to -1 up by one whole copy gives 1 to 0, so the tile stays inside the
    // texture and is still drawn backwards.
    const auto mirrored = TextureTiling::Tiles({-1, 1, 0, 0});  // runs from 0 down to -1
    ASSERT_EQ(mirrored.size(), 1u);
    EXPECT_FLOAT_EQ(mirrored[0].uLeft, 1.0f);
    EXPECT_FLOAT_EQ(mirrored[0].uRight, 0.0f);
    EXPECT_EQ(TextureTiling::Tiles({1e6f, 1, 0, 0}).size(), 1u);  // too many repeats: stretched once
}

}  // namespace
}  // namespace Desktop
