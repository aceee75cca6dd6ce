// The movement and scene utilities: the runner's commands, drag-to-rotate, the camera's easing,
// the checkpoint, the position setters, the start velocity and the screen walls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gestures/TouchSelectable.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/mechanics/movement/CameraMovement.h"
#include "game/mechanics/movement/CheckPointManager.h"
#include "game/mechanics/movement/CreateScreenColliders.h"
#include "game/mechanics/movement/RotateObject.h"
#include "game/mechanics/movement/RunnerObjectController.h"
#include "game/mechanics/movement/SetSpeedOnEnable.h"
#include "game/mechanics/movement/TranslateObjectUtil.h"
#include "game/testing/TouchFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using InGame::RunnerObjectController;
using Direction = InGame::RunnerObjectController::Direction;

// Adds two helpers to the touch fixture: Runner builds a round body that floats, and BodyOf
// fetches the body of such an object again.
class MovementTest : public GameTesting::TouchTest {
protected:
    // A body without gravity, as a runner seen from above.
    SceneObject& Runner(const std::string& name, Vector3 at) {
        SceneObject& runner = world.CreateObject(name);
        runner.GetTransform().SetPosition(at);
        // Without gravity, the velocities read in the tests come from the component under test
        // alone.
        runner.AddComponent<Engine::Body2D>().gravityScale = 0.0f;
        runner.AddComponent<Engine::CircleCollider>().radius = 0.2f;
        return runner;
    }
    // Dereferences without a check, so the object must have a Body2D, as those made by Runner do.
    Engine::Body2D& BodyOf(const SceneObject& object) { return *object.GetComponent<Engine::Body2D>(); }
};

// ---- runner ----

TEST_F(MovementTest, ACommandMovesTheRunnerFromTheNextFrameForItsDuration) {
    SceneObject& runner = Runner("Runner", {0, 0, 0});
    auto& controller = runner.AddComponent<RunnerObjectController>();
    controller.targetBody = &BodyOf(runner);
    test.Step();

    controller.MoveRight();  // as a button in the input phase would
    test.Step();
    EXPECT_EQ(BodyOf(runner).Velocity().x, 0.0f);  // the command's own frame leaves it still
    test.Step();
    EXPECT_FLOAT_EQ(BodyOf(runner).Velocity().x, 0.6f);
    // With steps of 1/60 s, about 1.23 s of the 1.333 s run are over after this and about 1.43 s
    // after the next stretch, so the two checks close in on its end from both sides.
    test.StepSeconds(1.2);
    EXPECT_TRUE(controller.moving);
    test.StepSeconds(0.2);
    EXPECT_FALSE(controller.moving);
    // OnFrame sets the velocity before it updates moving, so the body stops one frame after moving
    // turns false.
    test.Step(2);
    EXPECT_EQ(BodyOf(runner).Velocity().x, 0.0f);
    // The run covers about 0.8 units. It starts and ends on whole frames of about 0.01 units each,
    // so the tolerance allows for two of them.
    EXPECT_NEAR(runner.GetTransform().Position().x, 0.6f * 1.333f, 0.02f);
}

// One row: the number given to MoveInDirection and the velocity it has to produce at the default
// speed of 0.6.
struct DirectionCase {
    int value;
    Engine::Vector2 velocity;
};

TEST_F(MovementTest, EachDirectionRunsItsWayAndAnyOtherValueRunsDown) {
    // 0 to 4 are the enum's own values; 7 and -1 take the return after the switch in VectorOf.
    const std::vector<DirectionCase> cases{{0, {0, 0}},    {1, {0, 0.6f}},  {2, {0, -0.6f}}, {3, {-0.6f, 0}},
                                           {4, {0.6f, 0}}, {7, {0, -0.6f}}, {-1, {0, -0.6f}}};
    SceneObject& runner = Runner("Runner", {0, 0, 0});
    auto& controller = runner.AddComponent<RunnerObjectController>();
    controller.targetBody = &BodyOf(runner);
    test.Step();
    for (const DirectionCase& c : cases) {
        // The call by name takes a plain integer, which is how a value outside the enum can reach
        // the method.
        runner.CallByName("MoveInDirection", Engine::Value{c.value});
        // The first command needs both steps, since moving is still false in its own frame; the
        // later ones find the runner moving and turn it in the first step.
        test.Step(2);
        EXPECT_FLOAT_EQ(BodyOf(runner).Velocity().x, c.velocity.x) << c.value;
        EXPECT_FLOAT_EQ(BodyOf(runner).Velocity().y, c.velocity.y) << c.value;
    }
}

TEST_F(MovementTest, ARunnerOnItsOwnRunsWithoutEndAndCommandsOnlyTurnIt) {
    SceneObject& runner = Runner("Runner", {0, 0, 0});
    // Held inactive so that OnStart, which copies autoMove into moving, runs after the fields are
    // set.
    runner.SetActive(false);
    auto& controller = runner.AddComponent<RunnerObjectController>();
    controller.targetBody = &BodyOf(runner);
    controller.autoMove = true;
    controller.currentDirection = Direction::up;
    runner.SetActive(true);
    // Three seconds are more than twice the default movementDuration, so a run that ended with the
    // timer would show here.
    test.StepSeconds(3);
    EXPECT_FLOAT_EQ(BodyOf(runner).Velocity().y, 0.6f);
    // This also refills the timer, but with autoMove OnFrame does not look at it.
    controller.MoveLeft();
    test.StepSeconds(3);
    EXPECT_FLOAT_EQ(BodyOf(runner).Velocity().x, -0.6f);
}

// ---- rotation ----

TEST_F(MovementTest, AnotherGrabGoesOnFromTheAngleWhereTheLastEnded) {
    SceneObject& plank = world.CreateObject("Plank");
    plank.SetActive(false);
    // A kinematic body is not moved by gravity, so the only thing that turns the plank is
    // MoveRotation.
    plank.AddComponent<Engine::Body2D>().bodyType = Engine::BodyType::Kinematic;
    plank.AddComponent<Engine::BoxCollider>().size = {3, 0.2f};
    SceneObject& handle = Box("Handle", {0, -3, 0});
    auto& rotate = plank.AddComponent<RotateObject>();
    rotate.selectableObj = &handle.AddComponent<Engine::TouchSelectable>();
    rotate.rotationForce = 3;  // 9 degrees per unit
    plank.SetActive(true);
    test.Step();

    Press({0, -3, 0});
    // The press at x = 0 left zeroPoint at 0, so this drag makes angle 2, and 2 × 3² = 18 degrees.
    Move({2, -3, 0});
    test.Step();
    EXPECT_NEAR(plank.GetTransform().Rotation(), 18.0f, 1e-3f);
    Release({2, -3, 0});
    Press({0.2f, -3, 0});  // grabbed again elsewhere: no jump
    // The second grab sets zeroPoint to 0.2 - 2 = -1.8, so angle is still 2.
    test.Step();
    EXPECT_NEAR(plank.GetTransform().Rotation(), 18.0f, 1e-3f);
    // One unit to the left: -0.8 + 1.8 = 1, which is 9 degrees.
    Move({-0.8f, -3, 0});
    test.Step();
    EXPECT_NEAR(rotate.angle, 1.0f, 1e-3f);
    EXPECT_NEAR(plank.GetTransform().Rotation(), 9.0f, 1e-3f);
}

// ---- camera ----

TEST_F(MovementTest, TheCameraEasesOnTheSphericalBlendTowardsTheTargetsHeightAsItWasSet) {
    SceneObject& goal = world.CreateObject("Goal");
    goal.GetTransform().SetPosition({4, 6, 0});
    SceneObject& rig = world.CreateObject("Rig");
    rig.SetActive(false);
    rig.GetTransform().SetPosition({0, 0, -10});
    auto& easing = rig.AddComponent<CameraMovement>();
    easing.offset = {0, 0, -10};
    easing.target = &goal;
    // Activation runs OnCreate, which takes the goal from target, so target has to be set before
    // this; the next check needs no step in between.
    rig.SetActive(true);
    EXPECT_EQ(easing.positionTarget, (Vector3{0, 6, 0}));  // only the height, taken now
    goal.GetTransform().SetPosition({0, 20, 0});           // not followed

    // The closed form: the angle to the goal shrinks by 3 % a frame and so does the length's gap.
    const Vector3 from{0, 0, -10};
    // The goal is positionTarget plus offset: (0, 6, 0) + (0, 0, -10).
    const Vector3 to{0, 6, -10};
    // This is atan(6/10), about 0.54 rad or 31 degrees.
    const float angle = std::acos(Vector3::Dot(from.Normalized(), to.Normalized()));
    const float start = from.Length();
    const float end = to.Length();
    bool leftTheLine = false;
    for (int frame = 1; frame <= 60; ++frame) {
        test.Step();
        // Each frame leaves 0.97 of what was left before, so the gap after n frames is 0.97 to the
        // power n.
        const float share = std::pow(0.97f, static_cast<float>(frame));
        const float turned = angle * share;  // still to turn
        // The length grows from 10 to about 11.66; after the first frame it is 11.66 - 1.66 ×
        // 0.97, about 10.05.
        const float length = end - (end - start) * share;
        const Vector3 at = rig.GetTransform().Position();
        // In the y-z plane, `turned` short of the goal's direction (which is below the x axis by atan 6/10).
        const float goalAngle = std::atan2(6.0f, -10.0f);
        // Angles are measured from +z towards +y: the start lies at 180 degrees and the goal at
        // about 149, so the part still to turn is added to the goal's angle.
        const float heading = goalAngle + turned;
        EXPECT_NEAR(at.y, length * std::sin(heading), 1e-3f) << frame;
        EXPECT_NEAR(at.z, length * std::cos(heading), 1e-3f) << frame;
        EXPECT_EQ(at.x, 0.0f);
        // A straight line from start to goal keeps z at -10; the arc bulges away from it.
        leftTheLine = leftTheLine || at.z < -10.05f;
    }
    EXPECT_TRUE(leftTheLine);
}

// ---- checkpoint, setters, start velocity ----

TEST_F(MovementTest, TheCheckpointParksOnlyItsObjectAtTheReturnPlace) {
    SceneObject& home = world.CreateObject("Home");
    home.GetTransform().SetPosition({-2, 1, 0});
    SceneObject& pit = Box("Pit", {2, 0, 0}, true);
    auto& area = pit.AddComponent<TriggerDetector>();
    auto& checkpoint = world.CreateObject("Checkpoint").AddComponent<CheckPointManager>();
    checkpoint.Object().SetActive(false);
    // The subscription is made in OnActivate and does not follow later changes of this handle, so
    // the handle is set before the object is switched on.
    checkpoint.triggerDetector = &area;
    SceneObject& ball = Runner("Ball", {0, 0, 0});
    // Runner switched gravity off; it is put back so that the check for zero below can only pass
    // through the checkpoint.
    BodyOf(ball).gravityScale = 1.0f;
    SceneObject& stranger = Runner("Stranger", {2, 3, 0});
    checkpoint.objectReturn = &ball;
    checkpoint.placeToReturn = &home;
    checkpoint.Object().SetActive(true);
    checkpoint.Object().SetActive(false);  // enabled twice: subscribed once
    checkpoint.Object().SetActive(true);
    test.Step();

    // The stranger enters the area too, so Entered is called for a body that is not objectReturn
    // and has to pass it over.
    stranger.GetTransform().SetPosition({2, 0, 0});
    ball.GetTransform().SetPosition({2, 0.2f, 0});
    // Gives the ball a speed to lose; at rest, the velocity check below would prove nothing.
    BodyOf(ball).SetVelocity({1, 1});
    test.Step(2);
    EXPECT_EQ(ball.GetTransform().Parent(), &home.GetTransform());
    EXPECT_NEAR(ball.GetTransform().Position().x, -2.0f, 1e-4f);
    EXPECT_EQ(BodyOf(ball).gravityScale, 0.0f);
    EXPECT_EQ(BodyOf(ball).Velocity().x, 0.0f);
    EXPECT_EQ(stranger.GetTransform().Parent(), nullptr);
    // A leftover speed of 1 would carry the ball a whole unit in this second, far beyond the
    // tolerance.
    test.StepSeconds(1);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 1e-4f);  // parked
}

TEST_F(MovementTest, PositionSettersChangeTheWorldPositionAsAsked) {
    SceneObject& parent = world.CreateObject("Parent");
    // Off the origin, local and world coordinates differ: a setter that wrote the local x as 5
    // would put the object at world x = 15.
    parent.GetTransform().SetPosition({10, 10, 0});
    SceneObject& object = world.CreateObject("Object", &parent.GetTransform());
    object.GetTransform().SetPosition({1, 2, 3});
    auto& setter = object.AddComponent<TranslateObjectUtil>();
    setter.targetPos = {-1, -2, -3};
    // One call by its registered name; TranslateToTargetPos takes no argument, so its row passes
    // an empty value.
    struct Call {
        const char* method;
        Engine::Value argument;
        Vector3 expected;
    };
    // The rows build on each other and must keep their order, since each call starts from the
    // position the one before it left.
    const std::vector<Call> calls{{"TranslateX", Engine::Value{5.0f}, {5, 2, 3}},
                                  {"TranslateY", Engine::Value{6.0f}, {5, 6, 3}},
                                  {"TranslateZ", Engine::Value{7.0f}, {5, 6, 7}},
                                  {"TranslateToTargetPos", {}, {-1, -2, -3}}};
    for (const Call& call : calls) {
        object.CallByName(call.method, call.argument);
        EXPECT_EQ(object.GetTransform().Position(), call.expected) << call.method;
    }
}

TEST_F(MovementTest, AStartVelocityIsGivenWheneverItIsEnabled) {
    SceneObject& ball = Runner("Ball", {0, 0, 0});
    ball.SetActive(false);
    auto& start = ball.AddComponent<Utility::SetSpeedOnEnable>();
    start.enableVelocity = {1, 2};
    ball.SetActive(true);
    // No step comes first, because the velocity is set during the activation itself.
    EXPECT_EQ(BodyOf(ball).Velocity().y, 2.0f);
    // Cleared so that the last check can only pass through the second activation.
    BodyOf(ball).SetVelocity({0, 0});
    // Here the component alone is switched off and on, whereas the first activation came from its
    // object.
    start.SetEnabled(false);
    start.SetEnabled(true);
    EXPECT_EQ(BodyOf(ball).Velocity().x, 1.0f);
}

// ---- walls ----

TEST_F(MovementTest, WallsLieJustOutsideATwoByOnePortraitView) {
    Engine::Input::Of(world).SetScreenSize({500, 1000});  // half-height 5: 5 units wide
    // Away from the origin, the camera shows that the walls are placed around it and not around
    // the world's centre.
    Engine::Camera::Main(world)->GetTransform().SetPosition({1, 2, -10});
    SceneObject& holder = world.CreateObject("Walls");
    holder.SetActive(false);
    auto& walls = holder.AddComponent<Utility::CreateScreenColliders>();
    walls.colThickness = 1;
    walls.topPadding = 0.5f;
    // leftPadding stays 0, so the side walls stand at different distances from the camera: 3.25 to
    // the right and 3 to the left.
    walls.rightPadding = 0.25f;
    walls.zPosition = 2;
    holder.SetActive(true);
    test.Step();

    EXPECT_NEAR(walls.screenSize.x, 2.5f, 1e-4f);
    EXPECT_NEAR(walls.screenSize.y, 5.0f, 1e-4f);
    // The expected name, local scale and world position of one wall.
    struct Wall {
        const char* name;
        Vector3 scale;
        Vector3 position;
    };
    // The sums keep the parts apart: camera, half the view, half the thickness, padding. The top
    // wall comes to y = 8 and the bottom one, without padding, to -3.5. The rows follow the order
    // in which OnStart makes the walls, as row i is compared with child i.
    const std::vector<Wall> expected{{"TopCollider", {5, 1, 1}, {1, 2 + 5 + 0.5f + 0.5f, 2}},
                                     {"BottomCollider", {5, 1, 1}, {1, 2 - 5 - 0.5f, 2}},
                                     {"RightCollider", {1, 11, 1}, {1 + 2.5f + 0.5f + 0.25f, 2, 2}},
                                     {"LeftCollider", {1, 11, 1}, {1 - 2.5f - 0.5f, 2, 2}}};
    // An assertion that ends the test, because with fewer children the loop would ask for one that
    // does not exist.
    ASSERT_EQ(holder.GetTransform().ChildCount(), 4u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const SceneObject& wall = holder.GetTransform().Child(i)->Object();
        EXPECT_EQ(wall.Name(), expected[i].name);
        EXPECT_EQ(wall.GetTransform().LocalScale(), expected[i].scale) << wall.Name();
        const Vector3 at = wall.GetTransform().Position();
        EXPECT_NEAR(at.x, expected[i].position.x, 1e-4f) << wall.Name();
        EXPECT_NEAR(at.y, expected[i].position.y, 1e-4f) << wall.Name();
        // z is taken over from zPosition without any arithmetic, so it is compared exactly.
        EXPECT_EQ(at.z, expected[i].position.z) << wall.Name();
        EXPECT_NE(wall.GetComponent<Engine::BoxCollider>(), nullptr);
    }
}

}  // namespace
