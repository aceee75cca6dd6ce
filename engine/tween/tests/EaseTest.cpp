/*
 * Checks the easing curves at hand-computed points, then their shared rules: exact ends, clamping
 * and no step backwards. The second test finds its curves through the registered names, so these
 * must be registered before the tests run.
 */
#include <gtest/gtest.h>

#include "engine/core/reflection/EnumNames.h"
#include "engine/tween/Ease.h"

namespace Engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, CurvesAtChosenPoints) {
    // Out-curves mirror in-curves: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. InOutCubic at 0.75
    // is 1 - 4 * 0.25 * 0.25 * 0.25 = 0.9375.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.25f, 0.0625f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::OutCubic, 0.25f, 0.578125f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, c.t), c.expected)
            << *EnumNames<Ease>::Name(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryCurveRunsFromExactlyZeroToExactlyOneAndClampsOutsideTheRange) {
    for (const auto& [ease, name] : EnumNames<Ease>::All()) {
        // Compared exactly, without float tolerance, because a finished tween must land on its end
        // value.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f) << name;
        float previous = 0.0f;
        for (int i = 1; i <= 20; ++i) {
            const float value = ApplyEase(ease, static_cast<float>(i) / 20.0f);
            EXPECT_GE(value, previous) << name << " is not monotonic";
            previous = value;
        }
    }
    // Without this count, an empty table would let the loop pass unchecked.
    EXPECT_EQ(EnumNames<Ease>::All().size(), 7u);
}

}  // namespace
}  // namespace Engine
