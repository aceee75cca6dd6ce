/*
 * Draws from seeded generators and checks that sequences repeat, that bounds hold and that
 * degenerate ranges have a defined result. The integer range excludes its upper bound, while the
 * float range may return either bound. Each draw advances its generator, so the order and number
 * of calls decide later values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

namespace Engine {
namespace {

// Advances the caller's generator, so a second call continues the sequence where the first
// stopped.
std::vector<int32_t> Draws(Random& random, int count, int32_t min, int32_t max) {
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Range(min, max));
    }
    return values;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random first(1234);
    Random second(1234);
    EXPECT_EQ(Draws(first, 100, -50, 50), Draws(second, 100, -50, 50));
    // Equal only because both generators have made the same draws before.
    EXPECT_EQ(first.Value(), second.Value());

    // Re-seeding starts the sequence again.
    first.Seed(99);
    const std::vector<int32_t> afterSeed = Draws(first, 20, 0, 1000);
    first.Seed(99);
    EXPECT_EQ(Draws(first, 20, 0, 1000), afterSeed);

    Random other(1235);
    EXPECT_NE(Draws(other, 100, -50, 50), Draws(second, 100, -50, 50));
}

TEST(RandomTest, SequenceIsPinnedAcrossPlatforms) {
    // The same seed must replay the same game on every standard library. These values come from
    // an independent model of std::mt19937_64 with the same rejection and scaling.
    Random random(42);
    // Any change in how many engine steps a draw takes, or in how they are scaled, changes these
    // numbers and breaks replays from a seed.
    const std::vector<int32_t> expected = {6, 24, 50, 62, 81, 28, 36, 44};
    EXPECT_EQ(Draws(random, 8, 0, 100), expected);
    // The hexadecimal literal, about 0.274, gives the exact float without decimal rounding.
    EXPECT_EQ(random.Value(), 0x1.187272p-2f);
}

TEST(RandomTest, IntegerBoundsHoldAndEveryValueOccurs) {
    Random random;
    std::array<int, 6> seen{};
    for (int i = 0; i < 6000; ++i) {
        const int32_t value = random.Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        // Maps -3 to slot 0 and 2 to slot 5. The assertions above leave the test before a bad
        // value could index outside the array.
        ++seen[static_cast<std::size_t>(value + 3)];
    }
    for (const int count : seen) {
        // The standard deviation is about 29, so 800 lies nearly seven deviations below the mean.
        EXPECT_GT(count, 800);  // about 1000 each
    }
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in int32_t, so a signed 32-bit
        // subtraction would overflow.
        ASSERT_LT(random.Range(kMin, kMax), kMax);
    }
}

TEST(RandomTest, FloatBoundsHoldInEitherOrder) {
    Random random(7);
    // Starting each extreme at the opposite end lets the drawn values pull it into place.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = random.Range(-3.0f, 5.0f);
        ASSERT_GE(ranged, -3.0f);
        ASSERT_LE(ranged, 5.0f);
        const float reversed = random.Range(5.0f, -3.0f);
        ASSERT_GE(reversed, -3.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    constexpr float kHuge = std::numeric_limits<float>::max();
    // The difference of these bounds overflows a float to infinity. A NaN result would fail too,
    // since its comparisons are false.
    const float wide = random.Range(-kHuge, kHuge);
    EXPECT_TRUE(wide >= -kHuge && wide <= kHuge);
}

TEST(RandomTest, DegenerateRangesGiveTheMinimum) {
    Random random;
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed integer bounds give the first argument, unlike reversed float bounds, which still
    // span the range.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(5, 6), 5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace Engine
