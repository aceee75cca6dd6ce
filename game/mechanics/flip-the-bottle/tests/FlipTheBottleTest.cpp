// Flip the bottle: the jump control, the spin and the two detectors on the floor.
//
// Sections:
//   fixture   a bottle with a bottom and a body detector above a floor, and its jump control
//   jump      a force over one step, one jump per new first touch, none after a bad landing
//   landing   upright and not, the spin until then, what is not the floor, the first detector

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level-flow/answers/CollisionDetection.h"
#include "game/level-flow/answers/CollisionInfo.h"
#include "game/mechanics/flip-the-bottle/BottleObject.h"
#include "game/mechanics/flip-the-bottle/FlipBottleManager.h"
#include "game/mechanics/flip-the-bottle/TouchToJump.h"
#include "game/testing/MechanicFixture.h"

namespace {

using InGame::FlipTheBottle::BottleObject;
using InGame::FlipTheBottle::FlipBottleManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kStep = 1.0f / 60.0f;

// ---- fixture ----

// A bottle of mass 1 whose bottom detector sits below the body detector, 2 units above a floor
// tagged "Floor"; touches anywhere make it jump.
class FlipTheBottleTest : public GameTesting::MechanicTest {
protected:
    FlipTheBottleTest() {
        root.SetActive(false);
        root.GetTransform().SetPosition({0, 1, 0});
        body.mass = 1.0f;
        bottle.winArea = &Detector("Bottom", {0, -0.9f, 0}, {0.6f, 0.2f});
        bottle.loseArea = &Detector("Body", {0, 0.05f, 0}, {0.7f, 1.5f});
        bottle.touchManager = jump;
        bottle.rotationAngle = 0.0f;
        jump.rb = body;
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddBool("win").AddState("Idle");
        root.AddComponent<Engine::Animator>().controller = controller;
        manager.bottle = bottle;
        Watch(manager);
        Engine::SceneObject& floor = Box("Floor", {0, -2, 0});
        floor.SetTag("Floor");
        floor.GetComponent<Engine::BoxCollider>()->size = {12, 1};
    }
    CollisionDetection& Detector(const std::string& name, Engine::Vector3 at, Engine::Vector2 size) {
        Engine::SceneObject& object = world.CreateObject(name, &root.GetTransform());
        object.GetTransform().SetLocalPosition(at);
        object.AddComponent<Engine::BoxCollider>().size = size;
        return object.AddComponent<CollisionDetection>();
    }
    void Start(float rotation = 0.0f) {
        root.GetTransform().SetRotation(rotation);
        root.SetActive(true);
        test.Step();
    }
    void NoGravity() { Engine::PhysicsWorld::Of(world).Settings().SetGravity({0, 0}); }
    Engine::Animator& Animation() const { return *root.GetComponent<Engine::Animator>(); }

    Engine::SceneObject& root = world.CreateObject("Bottle");
    Engine::Body2D& body = root.AddComponent<Engine::Body2D>();
    BottleObject& bottle = root.AddComponent<BottleObject>();
    TouchToJump& jump = world.CreateObject("Control").AddComponent<TouchToJump>();
    FlipBottleManager& manager = world.CreateObject("Game").AddComponent<FlipBottleManager>();
};

// ---- jump ----

// The jump is a force for the next physics step: the body gains jumpForceY / mass × step of
// speed, not the jumpForceY / mass an impulse would give. Holding the touch or adding a second
// finger gives no more; a new first touch does.
TEST_F(FlipTheBottleTest, OnlyANewFirstTouchJumpsWithAForceOverOneStep) {
    NoGravity();
    Start();
    Press({3, 3, 0});
    EXPECT_FLOAT_EQ(body.Velocity().y, 0.0f);  // the force waits for the next step
    test.Step();
    EXPECT_NEAR(body.Velocity().y, 600.0f * kStep, 1e-3f);

    test.Step(5);  // held
    Engine::Input::Of(world).PointerDown(1, Screen({-3, 3, 0}));
    test.Step(3);  // a second finger beside the first
    EXPECT_NEAR(body.Velocity().y, 600.0f * kStep, 1e-3f);

    Release({3, 3, 0});
    Engine::Input::Of(world).PointerUp(1, Screen({-3, 3, 0}));
    test.Step();
    Press({3, 3, 0});
    test.Step();
    EXPECT_NEAR(body.Velocity().y, 2 * 600.0f * kStep, 1e-3f);
}

// ---- landing ----

TEST_F(FlipTheBottleTest, AnUprightLandingWinsAndStartsTheWinAnimation) {
    Start();
    EXPECT_FALSE(Animation().Enabled());
    test.StepSeconds(1.5);
    EXPECT_THAT(journal, ElementsAre("completed"));
    EXPECT_EQ(Starts(sounds->correctClips), 1);
    EXPECT_TRUE(Animation().Enabled());
    EXPECT_TRUE(Animation().GetBool("win"));
    EXPECT_TRUE(jump.canJump);  // jumping stays allowed but changes nothing
}

// The bottle spins at its rate while it falls; the body's contact with the floor stops the spin
// at once, loses, and switches the jumps off.
TEST_F(FlipTheBottleTest, TheSpinGoesOnInFlightAndABadLandingStopsItAndTheJumps) {
    bottle.rotationAngle = 720.0f;
    Start(90.0f);
    const float before = body.Rotation();
    test.Step(6);
    EXPECT_NEAR(body.Rotation() - before, 720.0f * 6 * kStep, 1.0f);
    while (journal.empty() && world.GetTime().GameTime() < 3.0) {
        test.Step();
    }
    EXPECT_THAT(journal, ElementsAre("wrong", "failed"));
    EXPECT_FLOAT_EQ(bottle.rotationAngle, 0.0f);
    EXPECT_FALSE(jump.canJump);
    const float landed = body.Rotation();
    test.StepSeconds(0.25);
    EXPECT_LT(std::fabs(body.Rotation() - landed), 45.0f);  // spinning on, it would have turned 180°
    EXPECT_FALSE(Animation().Enabled());

    const float speed = body.Velocity().y;
    Press({3, 3, 0});
    test.Step();
    EXPECT_NEAR(body.Velocity().y, speed, 0.5f);  // no jump after a bad landing
    EXPECT_THAT(journal, ElementsAre("wrong", "failed"));
}

// A table without the "Floor" tag under the bottle: landing on it on the bottom or on the cap
// changes nothing; once it is gone the floor decides.
class NotTheFloorTest : public FlipTheBottleTest, public ::testing::WithParamInterface<float> {};

TEST_P(NotTheFloorTest, ContactsWithObjectsNotTaggedFloorChangeNothing) {
    Engine::SceneObject& table = Box("Table", {0, -1, 0});
    table.GetComponent<Engine::BoxCollider>()->size = {4, 0.5f};
    Start(GetParam());
    test.StepSeconds(1.5);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(jump.canJump);

    table.SetActive(false);
    test.StepSeconds(1.5);
    EXPECT_EQ(journal.back(), GetParam() == 0.0f ? "completed" : "failed");
}

INSTANTIATE_TEST_SUITE_P(Upright, NotTheFloorTest, ::testing::Values(0.0f, 180.0f));

TEST_F(FlipTheBottleTest, TheFirstDetectorOnTheFloorDecidesAndTheOtherIsNoLongerHeard) {
    Start();
    const CollisionInfo floor{"Floor"};
    bottle.loseArea->OnCollided.Raise(CollisionInfo{"Wall"});
    bottle.winArea->OnCollided.Raise(floor);
    bottle.loseArea->OnCollided.Raise(floor);
    EXPECT_THAT(journal, ElementsAre("completed"));
    EXPECT_TRUE(jump.canJump);
}

}  // namespace
