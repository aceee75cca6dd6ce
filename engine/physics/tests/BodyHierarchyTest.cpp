// Bodies in a hierarchy and bodies that change their kind: a kinematic body carried by its parent,
// a body let go of its parent and thrown, and a velocity given while a scene is being set up.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/tests/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

// Gives its object's body a velocity whenever it becomes active, as a level's start velocity does.
class StartVelocity : public Component {
public:
    Vector2 velocity{};

protected:
    void OnActivate() override {
        if (Body2D* body = GetComponent<Body2D>()) {
            body->SetVelocity(velocity);
        }
    }
};

TEST_F(PhysicsTest, AKinematicChildBodyFollowsItsParentAndFliesOnceLetGoAndMadeDynamic) {
    SceneObject& holder = Block("Holder", {0, 0}, {1, 1}, true);
    SceneObject& ball = Ball("Ball", {0, 0}, BodyType::Kinematic, 0.2f);
    ball.GetTransform().SetParent(&holder.GetTransform());
    test.Step();

    holder.GetTransform().SetPosition({-2, 1, 0});
    test.Step(3);
    EXPECT_NEAR(ball.GetTransform().Position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(BodyOf(ball).Position().x, -2.0f, 1e-4f);

    // Let go where it stands and thrown: it leaves the holder, which stays put.
    ball.GetTransform().SetParent(nullptr);
    EXPECT_NEAR(ball.GetTransform().Position().x, -2.0f, 1e-4f);
    BodyOf(ball).SetBodyType(BodyType::Dynamic);
    BodyOf(ball).SetVelocity({0, 0});
    BodyOf(ball).AddForce({3, 0}, ForceMode::Impulse);
    test.Step(30);
    EXPECT_GT(ball.GetTransform().Position().x, -1.0f);
    EXPECT_LT(ball.GetTransform().Position().y, 1.0f);
    EXPECT_NEAR(holder.GetTransform().Position().x, -2.0f, 1e-4f);

    // Caught again: kinematic, still, a child that follows the holder once more.
    BodyOf(ball).SetVelocity({0, 0});
    BodyOf(ball).SetBodyType(BodyType::Kinematic);
    ball.GetTransform().SetPosition(holder.GetTransform().Position());
    ball.GetTransform().SetParent(&holder.GetTransform());
    test.Step(10);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 1e-4f);
    holder.GetTransform().SetPosition({1, -1, 0});
    test.Step(2);
    EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ball.GetTransform().Position().y, -1.0f, 1e-4f);
}

TEST_F(PhysicsTest, AVelocityGivenWhenActivatedDuringSceneSetUpCarriesTheBody) {
    // The component before the body and the one after it: both orders must work.
    for (const bool velocityFirst : {true, false}) {
        world.RegisterScene("Start", [velocityFirst](World& w) {
            SceneObject& ball = w.CreateObject("Ball");
            ball.GetTransform().SetPosition({0, 0, 0});
            if (velocityFirst) {
                ball.AddComponent<StartVelocity>().velocity = {2, 0};
            }
            Body2D& body = ball.AddComponent<Body2D>();
            body.gravityScale = 0.0f;
            ball.AddComponent<CircleCollider>().radius = 0.2f;
            if (!velocityFirst) {
                ball.AddComponent<StartVelocity>().velocity = {2, 0};
            }
        });
        world.LoadSceneNow("Start");
        test.Step(30);  // half a second
        SceneObject* ball = world.FindObject("Ball");
        ASSERT_NE(ball, nullptr);
        EXPECT_NEAR(ball->GetTransform().Position().x, 1.0f, 0.05f) << "velocity first: " << velocityFirst;
        EXPECT_NEAR(BodyOf(*ball).Velocity().x, 2.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace Engine::Testing
