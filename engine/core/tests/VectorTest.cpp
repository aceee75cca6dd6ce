/*
 * Checks Vector3::Slerp against a table of worked cases, each compared by component within a small
 * tolerance, and then against opposite vectors, where the result is not unique.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/math/Vector3.h"

namespace Engine {
namespace {

struct SlerpCase {
    const char* what;
    Vector3 from;
    Vector3 to;
    float t;
    Vector3 expected;
};

TEST(VectorTest, SlerpTurnsTheDirectionAndBlendsTheLengthSeparately) {
    // Each component of a unit vector at 45 degrees, about 0.707. Half way from length 2 to length
    // 4 is 3, hence the factor in the first case.
    const float half = std::sqrt(0.5f);
    const std::vector<SlerpCase> cases{
        {"a quarter turn, half way: on the arc, length between",
         {2, 0, 0},
         {0, 4, 0},
         0.5f,
         Vector3{half, half, 0} * 3},
        {"a quarter turn, a third",
         {1, 0, 0},
         {0, 1, 0},
         1.0f / 3,
         {std::cos(std::numbers::pi_v<float> / 6), std::sin(std::numbers::pi_v<float> / 6), 0}},
        {"the same direction: only the length", {0, 0, -10}, {0, 0, -20}, 0.25f, {0, 0, -12.5f}},
        {"the ends", {1, 2, 3}, {-3, 1, 2}, 1.0f, {-3, 1, 2}},
        {"a zero vector: a straight line", {0, 0, 0}, {4, 2, 0}, 0.5f, {2, 1, 0}},
        {"to a zero vector: a straight line", {4, 2, 0}, {0, 0, 0}, 0.25f, {3, 1.5f, 0}},
    };
    for (const SlerpCase& c : cases) {
        const Vector3 got = Vector3::Slerp(c.from, c.to, c.t);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.what;
    }
    // Opposite directions turn about some axis at right angles, keeping the blended length.
    const Vector3 across = Vector3::Slerp({1, 0, 0}, {-3, 0, 0}, 0.5f);
    // The length goes from 1 to 3, so half way it is 2. The turning axis is left open, so y and z
    // are not checked one by one.
    EXPECT_NEAR(across.Length(), 2.0f, 1e-5f);
    EXPECT_NEAR(across.x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine
