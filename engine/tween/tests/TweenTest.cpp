/*
 * Runs the two UI tweens, fill amount and group opacity, on real components in a test world with
 * 0.1-s frames.
 */
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGroup.h"

namespace Engine {
namespace {

TEST(UiTweenTest, FillAmountAndGroupOpacityGlideToTheirTargets) {
    Testing::TestWorld test(0.1);
    World& world = test.GetWorld();
    auto& image = world.CreateObject("Bar").AddComponent<Image>();
    auto& group = world.CreateObject("Panel").AddComponent<UiGroup>();
    image.SetFillAmount(0.0f);
    group.SetOpacity(0.0f);
    TweenSystem& tweens = TweenSystem::Of(world);
    tweens.FillAmount(image, 1.0f, 1.0).SetEase(Ease::Linear);
    bool faded = false;
    tweens.GroupOpacity(group, 1.0f, 0.5).SetEase(Ease::Linear).OnComplete([&] { faded = true; });
    test.Step(5);
    // The tolerance accepts 0.4 as well as 0.5, that is, four or five frames of linear progress.
    EXPECT_NEAR(image.FillAmount(), 0.4f, 0.11f);
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(group.Opacity(), 1.0f);
    // Eleven frames in all exceed the 1-s duration.
    test.Step(6);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

}  // namespace
}  // namespace Engine
