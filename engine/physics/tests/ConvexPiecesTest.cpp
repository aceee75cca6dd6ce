/*
 * Checks that splitting an outline gives convex, counterclockwise pieces of at most 8 corners
 * whose areas add up to the outline's. The helpers measure area and convexity independently of the
 * splitter, and outlines without area must give no pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/ConvexPieces.h"

namespace Engine {
namespace {

// Shoelace formula: half the sum of the cross products of neighbouring corners. The unit square
// gives 2 / 2 = 1 counterclockwise and -1 clockwise.
float Area(const std::vector<Vector2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2.0f;
}

bool ConvexCounterClockwise(const std::vector<Vector2>& polygon) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % polygon.size()];
        const Vector2 c = polygon[(i + 2) % polygon.size()];
        // The cross product of two successive edges. Zero fails as well, so repeated or collinear
        // corners left in a piece are caught.
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0.0f) {
            return false;
        }
    }
    return true;
}

std::vector<Vector2> RegularPolygon(int corners, float radius) {
    std::vector<Vector2> points;
    for (int i = 0; i < corners; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

TEST(ConvexPiecesTest, PiecesAreConvexSmallAndCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        std::size_t pieces;  // 0: any number
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"twelve corners", RegularPolygon(12, 1.0f), 2},
        {"ell", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"comb",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         0},
        {"repeated and collinear corners", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = SplitIntoConvexPieces(c.outline, 8);
        // Twelve corners are convex already but exceed the limit of 8. One cut repeats two
        // corners, leaving 14 to share out, for example as 8 and 6.
        if (c.pieces != 0) {
            EXPECT_EQ(pieces.size(), c.pieces);
        }
        float total = 0.0f;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(ConvexCounterClockwise(piece));
            total += Area(piece);
        }
        // The absolute value is for the clockwise outline, whose own area is negative.
        EXPECT_NEAR(total, std::fabs(Area(c.outline)), 1e-4f);
    }
}

TEST(ConvexPiecesTest, OutlinesWithoutAreaGiveNothing) {
    EXPECT_TRUE(SplitIntoConvexPieces(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}}, 8).empty());
    EXPECT_TRUE(SplitIntoConvexPieces(std::vector<Vector2>{{0, 0}, {1, 0}}, 8).empty());
    EXPECT_TRUE(SplitIntoConvexPieces(std::vector<Vector2>{}, 8).empty());
}

}  // namespace
}  // namespace Engine
