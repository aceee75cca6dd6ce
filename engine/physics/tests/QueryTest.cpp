/*
 * Checks the physics queries against small scenes whose answers can be worked out by hand: point
 * and circle overlaps, raycasts, and shapes that follow their transform. The tests build objects
 * through the fixture's helpers and compare the colliders found with those expected. The first two
 * never call Step themselves, so a query must see objects just created or moved. The last one
 * steps after replacing polygon points, since a new outline counts only from then on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/PolygonCollider.h"
#include "engine/physics/tests/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

Collider* ColliderOf(SceneObject& object) {
    return object.GetComponent<Collider>();
}

TEST_F(PhysicsTest, OverlapPointListsTopMostFirstThenLaterCreatedAndHonoursTheMask) {
    SceneObject& back = Block("Back", {0, 0}, {2, 2});
    back.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
    SceneObject& first = Block("First", {0.5f, 0}, {2, 2});
    SceneObject& second = Ball("Second", {0, 0.5f}, BodyType::Static);
    SceneObject& front = Block("Front", {0, 0}, {2, 2}, true);  // triggers count too
    front.GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
    second.SetLayer(6);
    Block("Elsewhere", {5, 5}, {1, 1});

    // A lower z lists first, so front at -1 leads and back at 1 ends the list. First and second
    // share a depth, and the later-created second precedes first. The ball's radius of 0.5 reaches
    // the point, which is about 0.41 from its centre.
    EXPECT_THAT(physics.OverlapPoint({0.1f, 0.1f}),
                ElementsAre(ColliderOf(front), ColliderOf(second), ColliderOf(first), ColliderOf(back)));
    EXPECT_THAT(physics.OverlapPoint({0.1f, 0.1f}, LayerMask::FromLayer(6)), ElementsAre(ColliderOf(second)));
    EXPECT_THAT(physics.OverlapPoint({0.1f, 0.1f}, ~LayerMask::FromLayer(6)),
                ElementsAre(ColliderOf(front), ColliderOf(first), ColliderOf(back)));
    EXPECT_THAT(physics.OverlapPoint({3.0f, 3.0f}), IsEmpty());

    // Moved by code this frame: queries see it at once.
    first.GetTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    EXPECT_THAT(physics.OverlapPoint({-10.0f, 0.0f}), ElementsAre(ColliderOf(first)));
    EXPECT_TRUE(ColliderOf(first)->OverlapPoint({-10.5f, 0.5f}));
    EXPECT_FALSE(ColliderOf(first)->OverlapPoint({0.1f, 0.1f}));
    // The left edge is the centre -10 minus half the width of 2, so -11.
    const Rect bounds = ColliderOf(first)->Bounds();
    EXPECT_NEAR(bounds.x, -11.0f, 0.02f);
    EXPECT_NEAR(bounds.width, 2.0f, 0.04f);

    // Disabled colliders are not found.
    ColliderOf(front)->SetEnabled(false);
    // First is absent as well, because it now sits at x = -10.
    EXPECT_THAT(physics.OverlapPoint({0.1f, 0.1f}), ElementsAre(ColliderOf(second), ColliderOf(back)));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderInTheMask) {
    SceneObject& near = Block("Near", {3, 0}, {1, 4});
    SceneObject& far = Block("Far", {6, 0}, {1, 4});
    far.SetLayer(2);
    SceneObject& ball = Ball("Ball", {0, 5}, BodyType::Static);

    // The direction has length 2, yet the distance must come out in world units: near's left face
    // is at 3 - 0.5 = 2.5, and its normal points back towards the origin.
    const auto hit = physics.Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, ColliderOf(near));
    EXPECT_NEAR(hit->point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit->distance, 2.5f, 0.02f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

    const auto masked = physics.Raycast({0, 0}, {1, 0}, PhysicsWorld::kInfinity, LayerMask::FromLayer(2));
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(masked->collider, ColliderOf(far));
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 2.0f).has_value());  // too short
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}).has_value());

    const auto up = physics.Raycast({0, 0}, {0, 1});
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->collider, ColliderOf(ball));
    EXPECT_NEAR(up->point.y, 4.5f, 1e-3f);

    // Near ends at x = 3.5 and far begins at 5.5, so a radius of 1 around x = 4 touches near
    // alone, while 1.6 stretches to 5.6 and takes in both.
    EXPECT_THAT(physics.OverlapCircle({4.0f, 0}, 1.0f), ElementsAre(ColliderOf(near)));
    EXPECT_THAT(physics.OverlapCircle({4.0f, 0}, 1.6f),
                UnorderedElementsAre(ColliderOf(near), ColliderOf(far)));
    EXPECT_THAT(physics.OverlapCircle({4.0f, 0}, 1.6f, LayerMask::FromLayer(0)),
                ElementsAre(ColliderOf(near)));
    EXPECT_THAT(physics.OverlapCircle({4.0f, 3.0f}, 0.2f), IsEmpty());
}

TEST_F(PhysicsTest, ScaledAndConcaveShapesFollowTheTransform) {
    SceneObject& wide = Block("Wide", {0, 0}, {1, 1});
    // Scaling the unit block leaves half extents of 2 and 0.25, so y = 0.2 is inside and y = 0.3
    // is outside.
    wide.GetTransform().SetLocalScale({4.0f, 0.5f, 1.0f});
    EXPECT_TRUE(ColliderOf(wide)->OverlapPoint({1.9f, 0.2f}));
    EXPECT_FALSE(ColliderOf(wide)->OverlapPoint({0.0f, 0.3f}));

    // An L: the notch at the top right is not part of it.
    SceneObject& ell = world.CreateObject("Ell");
    ell.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto& polygon = ell.AddComponent<PolygonCollider>();
    polygon.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_TRUE(polygon.OverlapPoint({10.5f, 1.5f}));
    EXPECT_TRUE(polygon.OverlapPoint({11.5f, 0.5f}));
    EXPECT_FALSE(polygon.OverlapPoint({11.5f, 1.5f}));

    // Field changes are picked up at the next step.
    polygon.points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    test.Step();
    EXPECT_TRUE(polygon.OverlapPoint({11.5f, 1.5f}));
    ell.GetTransform().SetRotation(90.0f);
    // No step is needed for a rotation: a positive angle turns counter-clockwise, taking the local
    // point (1, 1) to (-1, 1), which is (9, 1) in the world.
    EXPECT_TRUE(polygon.OverlapPoint({9.0f, 1.0f}));

    // Three points on one line enclose nothing, so after the step not even the outline's own first
    // vertex, at (10, 0), is found.
    polygon.points = {{0, 0}, {1, 1}, {2, 2}};
    test.Step();
    EXPECT_TRUE(test.Logged("the outline has no area"));
    EXPECT_FALSE(polygon.OverlapPoint({10.0f, 0.0f}));
}

}  // namespace
}  // namespace Engine::Testing
