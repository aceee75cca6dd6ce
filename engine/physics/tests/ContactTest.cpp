// The simulation and the contacts it reports: enter, stay and exit on both sides, trigger areas,
// layers, moves by code, callbacks that remove objects, materials, and how colliders join bodies.
//
// Sections:
//   landing               a ball landing on a floor: one enter, a stay every step; time scale and gravity
//   triggers              bodies crossing trigger areas, kinematic ones moved through static areas
//   layers                the collision table, layer masks, a layer changed in a callback
//   moves                 forces and impulses, scripted moves, transforms moved by code, disabling
//   callback safety       callbacks that destroy or deactivate objects while contacts begin
//   materials             a material removed or changed while its contacts last
//   bodies and colliders  child colliders, automatic mass, bodies added and removed late, resizing

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/tests/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks that a log reads: enter at some step, a stay in every following step, exit at the end.
void ExpectEnterStaysExit(const ContactLog& log, const std::string& prefix, const std::string& other) {
    // One enter, at least one stay and one exit. A failed ASSERT leaves only this helper, so the
    // calling test goes on.
    ASSERT_GE(log.events.size(), 3u) << ::testing::PrintToString(log.events);
    // Reads the number after the first '@': "trigger-enter:Mover@12" gives 12. An object name
    // containing '@' would break this.
    const auto stepOf = [](const std::string& event) {
        return std::stoll(event.substr(event.find('@') + 1));
    };
    // Later steps are counted from this one, so callers need not know in which step the contact
    // begins.
    const std::int64_t first = stepOf(log.events.front());
    EXPECT_EQ(log.events.front(), prefix + "-enter:" + other + "@" + std::to_string(first));
    // Skips the first and last events. With four events starting at step 7, the stays must be at 8
    // and 9 and the exit at 10; a missed or doubled stay shifts the numbers and fails.
    for (std::size_t i = 1; i + 1 < log.events.size(); ++i) {
        EXPECT_EQ(log.events[i],
                  prefix + "-stay:" + other + "@" + std::to_string(first + static_cast<std::int64_t>(i)));
    }
    const std::int64_t last = first + static_cast<std::int64_t>(log.events.size()) - 1;
    EXPECT_EQ(log.events.back(), prefix + "-exit:" + other + "@" + std::to_string(last));
}

// ---- landing ----

TEST_F(PhysicsTest, BallFallsAndLandsOnStaticBoxWithOneEnterThenStaysWhileResting) {
    SceneObject& floor = Block("Floor", {0, 0}, {10, 1});
    SceneObject& ball = Ball("Ball", {0, 3});
    ContactLog& ballLog = Log(ball);
    ContactLog& floorLog = Log(floor);

    test.Step(10);
    EXPECT_LT(Y(ball), 3.0f);
    EXPECT_LT(BodyOf(ball).Velocity().y, 0.0f);
    EXPECT_THAT(ballLog.events, IsEmpty());

    test.Step(170);  // about 3 s: landed, settled and asleep
    EXPECT_NEAR(Y(ball), 1.0f, 0.03f);
    EXPECT_NEAR(BodyOf(ball).Velocity().y, 0.0f, 1e-3f);
    EXPECT_FALSE(BodyOf(ball).IsAwake());
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    const Collision& hit = ballLog.collisions.front();
    EXPECT_EQ(hit.object, &floor);
    EXPECT_EQ(hit.body, nullptr);
    EXPECT_EQ(hit.ownCollider, ball.GetComponent<Collider>());
    EXPECT_NEAR(hit.Normal().y, 1.0f, 1e-4f);   // from the floor towards the ball
    EXPECT_GT(hit.RelativeVelocity().y, 3.0f);  // the floor, seen from the falling ball, comes up fast
    ASSERT_EQ(hit.PointCount(), 1);
    EXPECT_NEAR(hit.Points()[0].y, 0.5f, 0.03f);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    EXPECT_EQ(floorLog.collisions.front().object, &ball);
    EXPECT_NEAR(floorLog.collisions.front().Normal().y, -1.0f, 1e-4f);

    // Stay keeps coming every step while the contact lasts, also while the ball sleeps.
    const std::size_t stays = ballLog.Count("collision-stay:Floor");
    test.Step(5);
    EXPECT_EQ(ballLog.Count("collision-stay:Floor"), stays + 5);
    EXPECT_EQ(floorLog.Count("collision-stay:Ball"), stays + 5);
    EXPECT_EQ(ballLog.Count("collision-enter:Floor"), 1u);
    EXPECT_EQ(ballLog.Count("collision-exit:Floor"), 0u);
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoStepAndGravityIsASetting) {
    SceneObject& ball = Ball("Ball", {0, 3});
    world.GetTime().SetTimeScale(0.0);
    test.Step(10);
    EXPECT_EQ(physics.StepCount(), 0);
    // Exact comparison is right here: with no step run, nothing may have written to the position.
    EXPECT_EQ(Y(ball), 3.0f);

    world.GetTime().SetTimeScale(1.0);
    EXPECT_EQ(physics.Settings().Gravity(), Vector2(0.0f, -9.81f));
    EXPECT_EQ(physics.Settings().Gravity3D(), Vector3(0.0f, -9.81f, 0.0f));
    // Without gravity the steps do run, but a ball at rest must not drift at all.
    physics.Settings().SetGravity({0.0f, 0.0f});
    test.Step(30);
    EXPECT_EQ(Y(ball), 3.0f);
    physics.Settings().SetGravity({0.0f, 9.81f});
    test.Step(30);
    // Half a second of upward gravity lifts the ball by about 1.2 units, to roughly 4.2.
    EXPECT_GT(Y(ball), 3.5f);
}

// ---- triggers ----

class TriggerPassTest : public PhysicsTest, public ::testing::WithParamInterface<BodyType> {};

// A body crossing a trigger area: enter once, stay in each later step inside, exit once, on both
// sides and naming the right other object. Kinematic bodies get trigger reports from static areas too.
TEST_P(TriggerPassTest, BodyCrossingTriggerReportsEnterStayEveryStepExitOnBothSides) {
    // The zone spans x from -1 to 1. With its radius of 0.25 the mover overlaps it while its
    // centre is between -1.25 and 1.25, about 25 steps at 6 / 60 = 0.1 units each.
    SceneObject& zone = Block("Zone", {0, 0}, {2, 2}, true);
    SceneObject& mover = Ball("Mover", {-3, 0}, GetParam(), 0.25f);
    // With gravity off, any change in y could only come from the trigger pushing the mover.
    BodyOf(mover).gravityScale = 0.0f;
    BodyOf(mover).SetVelocity({6.0f, 0.0f});
    ContactLog& zoneLog = Log(zone);
    ContactLog& moverLog = Log(mover);

    // Ninety steps carry the mover 9 units, from x -3 to about 6, so the exit is well inside the
    // run.
    test.Step(90);
    EXPECT_GT(mover.GetTransform().Position().x, 3.0f);
    EXPECT_NEAR(mover.GetTransform().Position().y, 0.0f, 1e-4f);  // a trigger does not push
    ExpectEnterStaysExit(zoneLog, "trigger", "Mover");
    ExpectEnterStaysExit(moverLog, "trigger", "Zone");
    EXPECT_EQ(zoneLog.events.size(), moverLog.events.size());
    EXPECT_GE(zoneLog.events.size(), 15u);  // 2.5 units at 0.1 per step
    EXPECT_THAT(zoneLog.collisions, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerPassTest, ::testing::Values(BodyType::Dynamic, BodyType::Kinematic),
                         [](const auto& param) {
                             // These become part of the test names, which googletest requires to
                             // be unique and made of letters, digits and underscores.
                             return param.param == BodyType::Dynamic ? "Dynamic" : "Kinematic";
                         });

TEST_F(PhysicsTest, KinematicBodyMovedByMovePositionThroughStaticTriggerIsReported) {
    SceneObject& zone = Block("Zone", {0, 0}, {1, 1}, true);
    SceneObject& mover = Ball("Mover", {-2, 0}, BodyType::Kinematic, 0.1f);
    ContactLog& zoneLog = Log(zone);
    test.Step();
    // The target is reached within one step, so the mover jumps from x -2 to the middle of a zone
    // that spans only -0.5 to 0.5.
    BodyOf(mover).MovePosition({0, 0});
    test.Step();
    EXPECT_THAT(zoneLog.Kinds(), ElementsAre("trigger-enter:Mover"));
    BodyOf(mover).MovePosition({2, 0});
    test.Step();
    // The enter and the exit fall in neighbouring steps, so there is no stay between them: a stay
    // needs a further step that still finds the two in contact.
    EXPECT_THAT(zoneLog.Kinds(), ElementsAre("trigger-enter:Mover", "trigger-exit:Mover"));
}

// ---- layers ----

struct LayerCase {
    const char* name;
    int ballLayer;
    // Applies to layers 3 and 5 only, which is why SameLayer and UnrelatedLayer expect a collision
    // although it is false.
    bool tableAllows;
    bool collide;
};

class LayerFilterTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerFilterTest, CollisionTableDecidesWhetherLayersMeet) {
    const LayerCase& c = GetParam();
    physics.Settings().SetLayersCollide(3, 5, c.tableAllows);
    SceneObject& floor = Block("Floor", {0, 0}, {10, 1});
    // The layer is set after Block has added the collider, so the filter has to use the layer the
    // object has when stepping starts.
    floor.SetLayer(5);
    SceneObject& ball = Ball("Ball", {0, 2});
    ball.SetLayer(c.ballLayer);
    ContactLog& log = Log(ball);
    test.Step(90);
    if (c.collide) {
        EXPECT_NEAR(Y(ball), 1.0f, 0.03f);
        EXPECT_EQ(log.Count("collision-enter:Floor"), 1u);
    } else {
        // With nothing to stop it the ball falls about 11 units in 1.5 seconds, far past the
        // floor.
        EXPECT_LT(Y(ball), -2.0f);
        EXPECT_THAT(log.events, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerFilterTest,
                         ::testing::Values(LayerCase{"SameLayer", 5, false, true},
                                           LayerCase{"OtherLayerAllowed", 3, true, true},
                                           LayerCase{"OtherLayerForbidden", 3, false, false},
                                           LayerCase{"UnrelatedLayer", 4, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, CollisionTableIsSymmetricAndMasksFollowIt) {
    PhysicsSettings& settings = physics.Settings();
    // Without any setting, layers collide, checked here with the lowest and the highest.
    EXPECT_TRUE(settings.LayersCollide(0, 31));
    // Replaces the whole row of layer 2: it now meets 2 and 7 and nothing else. The checks below
    // read the same pairs from the other side, since a pair must give one answer whichever layer
    // is named first.
    settings.SetCollisionMask(2, LayerMask::FromLayers({2, 7}));
    EXPECT_TRUE(settings.LayersCollide(2, 7));
    EXPECT_TRUE(settings.LayersCollide(7, 2));
    EXPECT_FALSE(settings.LayersCollide(2, 3));
    EXPECT_FALSE(settings.LayersCollide(3, 2));
    EXPECT_EQ(settings.CollisionMask(2), LayerMask::FromLayers({2, 7}));
    // Layer 32 is outside the table and reads as not colliding; by the end of the test the log
    // must hold the range message.
    EXPECT_FALSE(settings.LayersCollide(2, 32));
    settings.SetLayersCollide(40, 1, false);
    EXPECT_TRUE(test.Logged("a layer must be from 0 to 31"));
}

TEST(LayerMaskTest, MembershipIsTheLayersBit) {
    EXPECT_EQ(LayerMask::FromLayer(0), 1u);
    EXPECT_EQ(LayerMask::FromLayer(31), 0x80000000u);
    // Layers outside 0 to 31 give an empty mask. A plain shift by 32 or by a negative count would
    // be undefined in C++.
    EXPECT_EQ(LayerMask::FromLayer(32), 0u);
    EXPECT_EQ(LayerMask::FromLayer(-1), 0u);
    EXPECT_TRUE(LayerMask::Contains(2u, 1));  // the value 2 is layer 1 only
    EXPECT_FALSE(LayerMask::Contains(2u, 0));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::kEverything, 31));
    // Even the full mask has no bit for layer 32, so the range has to be checked apart from the
    // bits.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, 32));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kNothing, 0));
}

TEST_F(PhysicsTest, LayerChangeTakesEffectForTheFollowingSteps) {
    // Turns off only the pair 4 and 5; two objects on layer 5 still collide, so the ball first
    // comes to rest.
    physics.Settings().SetLayersCollide(4, 5, false);
    SceneObject& floor = Block("Floor", {0, 0}, {10, 1});
    floor.SetLayer(5);
    SceneObject& ball = Ball("Ball", {0, 1.2f});
    ball.SetLayer(5);
    ContactLog& log = Log(ball);
    test.Step(60);
    ASSERT_NEAR(Y(ball), 1.0f, 0.03f);

    ball.SetLayer(4);  // now it passes through the floor
    test.Step();
    // The contact already exists when the layer changes, so the new filter must end it in the very
    // next step and not only prevent new ones.
    EXPECT_EQ(log.Count("collision-exit:Floor"), 1u);
    test.Step(60);
    EXPECT_LT(Y(ball), -2.0f);

    // and back: a layer set from inside a callback counts from the next step on
    SceneObject& catcher = Block("Catcher", {0, -20}, {10, 1});
    // The catcher's top is at -19.5, so a ball it held would rest at -19.
    catcher.SetLayer(5);
    ContactLog& catcherLog = Log(catcher);
    // Moves the ball to the forbidden layer while the landing is being reported.
    catcherLog.onCollisionEnter = [](ContactLog&, const Collision& hit) { hit.object->SetLayer(4); };
    ball.SetLayer(5);
    test.Step(120);
    // The enter shows that the contact began under the old layer, the exit that the change then
    // ended it; falling below -21 shows that the ball went through.
    EXPECT_EQ(catcherLog.Count("collision-enter:Ball"), 1u);
    EXPECT_EQ(catcherLog.Count("collision-exit:Ball"), 1u);
    EXPECT_LT(Y(ball), -21.0f);
}

// ---- moves ----

TEST_F(PhysicsTest, ForceActsOverTheNextStepWhileImpulseChangesVelocityAtOnce) {
    struct Case {
        ForceMode mode;
        Vector2 atOnce;
        Vector2 afterStep;
    };
    constexpr float kStep = 1.0f / 60.0f;
    // The impulse (4, -2) on mass 2 changes the velocity by (2, -1) immediately. The same vector
    // as a force acts for 1/60 s and gives about (0.033, -0.017), visible only after the step.
    for (const Case& c : {Case{ForceMode::Impulse, {2.0f, -1.0f}, {2.0f, -1.0f}},
                          Case{ForceMode::Force, {0.0f, 0.0f}, {2.0f * kStep, -1.0f * kStep}}}) {
        SceneObject& object = Ball("Body", {0, 0});
        Body2D& body = BodyOf(object);
        body.gravityScale = 0.0f;
        body.mass = 2.0f;
        test.Step();
        body.AddForce({4.0f, -2.0f}, c.mode);
        EXPECT_NEAR(body.Velocity().x, c.atOnce.x, 1e-6f);
        EXPECT_NEAR(body.Velocity().y, c.atOnce.y, 1e-6f);
        test.Step();
        EXPECT_NEAR(body.Velocity().x, c.afterStep.x, 1e-6f);
        EXPECT_NEAR(body.Velocity().y, c.afterStep.y, 1e-6f);
        test.Step();  // a force lasts one step only
        EXPECT_NEAR(body.Velocity().x, c.afterStep.x, 1e-6f);
        EXPECT_FLOAT_EQ(body.Mass(), 2.0f);
        // Removed at once because the next case puts its ball in the same place, where the two
        // would push each other apart.
        world.DestroyImmediate(object);
    }
}

TEST_F(PhysicsTest, KinematicMoveRotationAndPositionReachTheTargetInTheNextStep) {
    SceneObject& object = Ball("Paddle", {0, 0}, BodyType::Kinematic);
    Body2D& body = BodyOf(object);
    test.Step();
    body.MoveRotation(30.0f);
    // Both targets are set before one step, so neither call may cancel the other.
    body.MovePosition({1.0f, 2.0f});
    EXPECT_FLOAT_EQ(body.Rotation(), 0.0f);  // not before the step
    test.Step();
    EXPECT_NEAR(body.Rotation(), 30.0f, 1e-4f);
    EXPECT_NEAR(object.GetTransform().Rotation(), 30.0f, 1e-4f);
    EXPECT_NEAR(object.GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(object.GetTransform().Position().y, 2.0f, 1e-5f);
    // The move must leave no velocity behind; otherwise the three steps below would carry the body
    // past its target.
    EXPECT_EQ(body.AngularVelocity(), 0.0f);
    EXPECT_EQ(body.Velocity(), Vector2(0.0f, 0.0f));
    test.Step(3);
    EXPECT_NEAR(body.Rotation(), 30.0f, 1e-4f);

    // A spinning dynamic body (rotated a step at a time) keeps falling under gravity meanwhile.
    SceneObject& bottle = Ball("Bottle", {5, 5});
    Body2D& spun = BodyOf(bottle);
    for (int i = 0; i < 30; ++i) {
        // Each target is taken from the rotation actually reached: 30 turns of 6 degrees make 180,
        // with a little rounding allowed for.
        spun.MoveRotation(spun.Rotation() + 6.0f);
        test.Step();
    }
    EXPECT_NEAR(spun.Rotation(), 180.0f, 0.01f);
    // Half a second of free fall is about 1.2 units. Had each MoveRotation reset the velocity, the
    // bottle would have dropped far less.
    EXPECT_LT(Y(bottle), 4.0f);
    const Vector2 falling = spun.Velocity();
    spun.MovePosition({5.5f, 4.5f});  // a dynamic body gets there too, and keeps its velocity
    test.Step();
    EXPECT_NEAR(bottle.GetTransform().Position().x, 5.5f, 1e-4f);
    EXPECT_NEAR(Y(bottle), 4.5f, 1e-4f);
    // One step of gravity would change the speed by about 0.16, far more than this tolerance, so
    // the step that carries the body to its target must keep the earlier velocity as it was.
    EXPECT_NEAR(spun.Velocity().y, falling.y, 1e-4f);
}

TEST_F(PhysicsTest, TransformMovedByCodeMovesTheBodyAndWakesWhatRestedOnIt) {
    SceneObject& object = Ball("Moved", {0, 0});
    Body2D& body = BodyOf(object);
    body.gravityScale = 0.0f;
    test.Step();
    object.GetTransform().SetPosition({5.0f, 2.0f, 1.0f});
    object.GetTransform().SetRotation(45.0f);
    // Read before any step: the body follows its transform at once.
    EXPECT_EQ(body.Position(), Vector2(5.0f, 2.0f));
    EXPECT_NEAR(body.Rotation(), 45.0f, 1e-4f);
    test.Step();
    EXPECT_EQ(object.GetTransform().Position(), Vector3(5.0f, 2.0f, 1.0f));  // z kept

    // A floor moved away from under a sleeping ball lets it fall.
    SceneObject& floor = Block("Floor", {0, -10}, {4, 1});
    SceneObject& ball = Ball("Ball", {0, -9});
    test.Step(120);
    // The ball must be asleep here, or the fall below would not show that moving the floor wakes
    // it.
    ASSERT_FALSE(BodyOf(ball).IsAwake());
    const float rested = Y(ball);
    floor.GetTransform().SetPosition({20.0f, -10.0f, 0.0f});
    test.Step(30);
    EXPECT_LT(Y(ball), rested - 0.5f);
    // The query has to find the floor at its new place, and nothing else there.
    EXPECT_THAT(physics.OverlapPoint({20.0f, -10.0f}), ElementsAre(floor.GetComponent<Collider>()));
}

TEST_F(PhysicsTest, DisablingTheObjectOrTheBodyTakesItOutOfTheSimulation) {
    SceneObject& floor = Block("Floor", {0, 0}, {10, 1});
    SceneObject& ball = Ball("Ball", {0, 1.2f});
    ContactLog& floorLog = Log(floor);
    test.Step(30);
    ASSERT_EQ(floorLog.Count("collision-enter:Ball"), 1u);

    // No step lies between this call and the next check, so the exit has to be sent from within
    // SetActive.
    ball.SetActive(false);  // the contact's exit comes at once
    EXPECT_EQ(floorLog.Count("collision-exit:Ball"), 1u);
    const std::size_t heard = floorLog.events.size();
    EXPECT_FALSE(BodyOf(ball).IsSimulated());
    EXPECT_THAT(physics.OverlapPoint({0.0f, 1.0f}), IsEmpty());
    // Lowers the floor while the ball is out of the simulation, so that nothing holds the ball
    // once it is active again.
    floor.GetTransform().SetPosition({0.0f, -10.0f, 0.0f});
    test.Step(30);
    EXPECT_NEAR(Y(ball), 1.0f, 0.03f);  // frozen while inactive
    // The floor hears nothing more about a ball that is inactive.
    EXPECT_EQ(floorLog.events.size(), heard);

    ball.SetActive(true);
    EXPECT_TRUE(BodyOf(ball).IsSimulated());
    test.Step(40);
    // Forty steps drop the ball by about 2.2 units from y 1.
    EXPECT_LT(Y(ball), 0.0f);

    BodyOf(ball).SetEnabled(false);  // the body alone: its colliders go with it
    const float y = Y(ball);
    test.Step(10);
    EXPECT_EQ(Y(ball), y);
    // The collider itself was not disabled, yet queries must not find it while its body is off.
    EXPECT_THAT(physics.OverlapPoint({0.0f, y}), IsEmpty());
    BodyOf(ball).SetEnabled(true);
    test.Step(10);
    EXPECT_LT(Y(ball), y);
}

// ---- callback safety ----

enum class Reaction {
    DestroyOther,
    DestroyOtherImmediately,
    DeactivateOther,
    DeactivateSelf,
    DestroySelfImmediately
};

class CallbackSafetyTest : public PhysicsTest, public ::testing::WithParamInterface<Reaction> {};

// A callback that destroys or deactivates objects, in a step where several contacts begin at once.
TEST_P(CallbackSafetyTest, CallbackThatRemovesObjectsIsSafeAndExitsReachTheSurvivors) {
    // The zone's top is at y 1 and the balls' undersides start level at 1.1, so all four enter in
    // the same step and the first callback runs while the other reports are still to come.
    SceneObject& zone = Block("Zone", {0, 0}, {10, 2}, true);
    // Handles, not references: some reactions destroy the balls, and Alive then throws instead of
    // reading freed memory.
    std::vector<Handle<SceneObject>> balls;
    for (int i = 0; i < 4; ++i) {
        // The centres are one unit apart, so neighbouring balls just touch; the checks on the
        // balls' logs count only reports that name Zone.
        SceneObject& ball = Ball("Ball" + std::to_string(i), {static_cast<float>(i) - 1.5f, 1.6f});
        Log(ball);
        balls.emplace_back(ball);
    }
    ContactLog& zoneLog = Log(zone);
    const Reaction reaction = GetParam();
    // The target or the log itself may be gone after the switch, so nothing follows it.
    zoneLog.onTriggerEnter = [&, reaction](ContactLog& self, Collider& other) {
        SceneObject& target = other.Object();
        switch (reaction) {
            case Reaction::DestroyOther:
                self.GetWorld().Destroy(target);
                break;
            case Reaction::DestroyOtherImmediately:
                self.GetWorld().DestroyImmediate(target);
                break;
            case Reaction::DeactivateOther:
                target.SetActive(false);
                break;
            case Reaction::DeactivateSelf:
                self.Object().SetActive(false);
                break;
            case Reaction::DestroySelfImmediately:
                self.GetWorld().DestroyImmediate(self.Object());
                break;
        }
    };
    test.Step(30);
    // Needs all balls alive, so it is used only for reactions that spare them. Zero enters and
    // zero exits also pass, for a ball whose report never came because the zone was removed first.
    const auto expectBallsBalanced = [&] {  // every enter a ball heard was followed by its exit
        for (const auto& ball : balls) {
            const ContactLog& log = Log(Alive(ball));
            EXPECT_EQ(log.Count("trigger-exit:Zone"), log.Count("trigger-enter:Zone")) << Alive(ball).Name();
            EXPECT_EQ(log.Count("trigger-stay:Zone"), 0u) << Alive(ball).Name();
        }
    };
    switch (reaction) {
        // The zone and its log no longer exist here, so only the balls' logs may be read.
        case Reaction::DestroySelfImmediately:
            expectBallsBalanced();
            break;
        case Reaction::DeactivateSelf:  // the first enter is the only one the zone heard
            ASSERT_EQ(zoneLog.events.size(), 2u) << ::testing::PrintToString(zoneLog.Kinds());
            // "trigger-enter:" has 14 characters, so substr(14) leaves the ball's name; the exit
            // must name the ball that entered.
            EXPECT_EQ(zoneLog.Kinds()[1], "trigger-exit:" + zoneLog.Kinds()[0].substr(14));
            expectBallsBalanced();
            break;
        case Reaction::DeactivateOther:
            expectBallsBalanced();
            // Deactivated balls still exist, so both their logs and the zone's are checked.
            // Destroyed balls leave only the zone's.
            [[fallthrough]];
        case Reaction::DestroyOther:
        case Reaction::DestroyOtherImmediately:
            for (int i = 0; i < 4; ++i) {  // each one entered, left, and never stayed
                const std::string name = "Ball" + std::to_string(i);
                EXPECT_EQ(zoneLog.Count("trigger-enter:" + name), 1u) << name;
                EXPECT_EQ(zoneLog.Count("trigger-exit:" + name), 1u) << name;
                EXPECT_EQ(zoneLog.Count("trigger-stay:" + name), 0u) << name;
            }
            break;
    }
}

std::string ReactionName(const ::testing::TestParamInfo<Reaction>& info) {
    constexpr const char* kNames[] = {"DestroyOther", "DestroyOtherImmediately", "DeactivateOther",
                                      "DeactivateSelf", "DestroySelfImmediately"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Reactions, CallbackSafetyTest,
                         ::testing::Values(Reaction::DestroyOther, Reaction::DestroyOtherImmediately,
                                           Reaction::DeactivateOther, Reaction::DeactivateSelf,
                                           Reaction::DestroySelfImmediately),
                         ReactionName);

// ---- materials ----

TEST_F(PhysicsTest, RemovedMaterialFallsBackToTheDefaultAtOnce) {
    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 1.0f;
    // Two balls with the bouncy material fall on a floor; one loses it in a trigger on the way.
    Block("Floor", {0, 0}, {20, 1});
    // The strip lies at y 2, in the path of the second ball only, which therefore loses its
    // material before it lands.
    SceneObject& strip = Block("Strip", {5, 2}, {1, 0.2f}, true);
    SceneObject& kept = Ball("Kept", {-5, 4});
    SceneObject& stripped = Ball("Stripped", {5, 4});
    Part<Collider>(kept).SetSharedMaterial(bouncy);
    Part<Collider>(stripped).SetSharedMaterial(bouncy);
    EXPECT_FLOAT_EQ(Part<Collider>(stripped).Bounciness(), 1.0f);
    // Changes the material from inside a callback, while the step's reports are being delivered.
    Log(strip).onTriggerEnter = [](ContactLog&, Collider& other) { other.SetSharedMaterial(nullptr); };

    float keptPeak = 0.0f;
    float strippedPeak = 0.0f;
    for (int i = 0; i < 120; ++i) {
        test.Step();
        // The fall from y 4 to y 1 takes about 47 steps, so from here on a height above 1 comes
        // from a bounce. A full bounce peaks near step 94, inside the 120 steps.
        if (i > 60) {  // after the landing
            keptPeak = std::max(keptPeak, Y(kept));
            strippedPeak = std::max(strippedPeak, Y(stripped));
        }
    }
    EXPECT_EQ(Part<Collider>(stripped).sharedMaterial, nullptr);
    EXPECT_FLOAT_EQ(Part<Collider>(stripped).Bounciness(), PhysicsMaterial::kDefaultBounciness);
    EXPECT_FLOAT_EQ(Part<Collider>(stripped).Friction(), PhysicsMaterial::kDefaultFriction);
    EXPECT_GT(keptPeak, 2.5f);
    EXPECT_LT(strippedPeak, 1.1f);
}

TEST_F(PhysicsTest, MaterialChangeReachesAnExistingContact) {
    // A box held by friction on a 30 degree slope slides once its grippy material is removed.
    auto grippy = std::make_shared<PhysicsMaterial>();
    grippy->friction = 1.0f;
    SceneObject& slope = Block("Slope", {0, 0}, {20, 1});
    slope.GetTransform().SetRotation(30.0f);
    SceneObject& crate = world.CreateObject("Crate");
    const Vector2 normal{-0.5f, 0.8660254f};  // of the slope's top face
    // The slope's top face is 0.5 from its centre line, so the crate's centre starts 0.51 above
    // that face, turned by the same 30 degrees to lie flat.
    crate.GetTransform().SetPosition(Vector3(normal * 1.01f));
    crate.GetTransform().SetRotation(30.0f);
    crate.AddComponent<Body2D>();
    crate.AddComponent<BoxCollider>().SetSharedMaterial(grippy);
    // Lets the crate settle first, so that the next 30 steps measure creeping and not the landing.
    test.Step(90);
    const Vector3 held = crate.GetTransform().Position();
    test.Step(30);
    // Holding on a 30 degree slope takes a friction of at least tan 30, about 0.58.
    EXPECT_NEAR(Vector3::Distance(crate.GetTransform().Position(), held), 0.0f, 0.01f);

    // The crate is not touched otherwise: the friction of the contact it rests on must change, and
    // the crate must start moving even if it has fallen asleep.
    Part<Collider>(crate).SetSharedMaterial(nullptr);
    test.Step(60);
    EXPECT_GT(Vector3::Distance(crate.GetTransform().Position(), held), 0.3f);
}

// ---- bodies and colliders ----

TEST_F(PhysicsTest, ChildColliderBelongsToTheParentBodyAndReportsToBothObjects) {
    Block("Floor", {0, 0}, {10, 1});
    SceneObject& cart = world.CreateObject("Cart");
    cart.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    Body2D& body = cart.AddComponent<Body2D>();
    // Keeps the cart upright; if it tipped over, the wheel would no longer be exactly one unit
    // below it.
    body.fixedRotation = true;
    SceneObject& wheel = world.CreateObject("Wheel", &cart.GetTransform());
    wheel.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    wheel.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& collider = wheel.AddComponent<CircleCollider>();
    collider.radius = 0.25f;  // 0.5 after the scale
    EXPECT_EQ(collider.Body(), &body);
    ContactLog& cartLog = Log(cart);
    ContactLog& wheelLog = Log(wheel);

    test.Step(120);
    EXPECT_NEAR(Y(cart), 2.0f, 0.03f);  // the wheel rests on the floor, the cart one unit above it
    EXPECT_NEAR(Y(wheel), 1.0f, 0.03f);
    // One contact is heard twice: by the object with the body and by the child with the collider.
    EXPECT_EQ(cartLog.Count("collision-enter:Floor"), 1u);
    EXPECT_EQ(wheelLog.Count("collision-enter:Floor"), 1u);
    ASSERT_FALSE(wheelLog.collisions.empty());
    EXPECT_EQ(wheelLog.collisions.front().ownCollider, &collider);

    // Taken off the body, the collider stands on its own.
    wheel.GetTransform().SetParent(nullptr);
    test.Step();
    EXPECT_EQ(collider.Body(), nullptr);
    EXPECT_EQ(cartLog.Count("collision-exit:Floor"), 1u);
    test.Step(60);
    // The cart has no collider of its own, so it falls through the floor, while the wheel, now
    // without a body, stays put.
    EXPECT_LT(Y(cart), 1.0f);  // the cart has nothing under it now
    EXPECT_NEAR(Y(wheel), 1.0f, 0.03f);
}

TEST_F(PhysicsTest, AutoMassFollowsDensityAndAreaAndInstantiateCopiesTheSetUp) {
    SceneObject& heavy = Ball("Heavy", {0, 0}, BodyType::Dynamic, 1.0f);
    BodyOf(heavy).useAutoMass = true;
    Part<Collider>(heavy).density = 2.0f;
    BodyOf(heavy).SetGravityScale(0.5f);
    test.Step();
    // Density 2 times the circle's area, pi * 1 * 1, is about 6.28.
    EXPECT_NEAR(BodyOf(heavy).Mass(), 2.0f * 3.14159265f, 1e-3f);

    SceneObject& copy = world.Instantiate(heavy);
    EXPECT_TRUE(BodyOf(copy).useAutoMass);
    EXPECT_EQ(BodyOf(copy).gravityScale, 0.5f);
    EXPECT_EQ(Part<CircleCollider>(copy).radius, 1.0f);
    // Checked before any step, so the copy must know its mass as soon as it is made.
    EXPECT_NEAR(BodyOf(copy).Mass(), 2.0f * 3.14159265f, 1e-3f);
    // The copy is moved clear of the original; two circles of radius 1 would otherwise push each
    // other.
    copy.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    test.Step(60);
    // At half gravity one second of falling is about 2.5 units.
    EXPECT_LT(Y(copy), -1.0f);
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(PhysicsTest, CollidersJoinBodiesMadeAfterThemAndStandAloneWhenTheBodyGoes) {
    // The function runs when the scene is loaded, so the test looks the objects up by name
    // afterwards.
    world.RegisterScene("Drop", [](World& w) {
        SceneObject& floor = w.CreateObject("Floor");
        floor.AddComponent<BoxCollider>().size = {20, 1};
        SceneObject& ball = w.CreateObject("Ball");
        ball.GetTransform().SetPosition({0, 3, 0});
        ball.AddComponent<CircleCollider>();  // listed before its body
        ball.AddComponent<Body2D>();
    });
    world.LoadSceneNow("Drop");
    SceneObject& ball = Alive(world.FindObject("Ball"));
    EXPECT_EQ(Part<Collider>(ball).Body(), ball.GetComponent<Body2D>());
    test.Step(90);
    EXPECT_NEAR(Y(ball), 1.0f, 0.03f);

    SceneObject& late = Block("Late", {5, 3}, {1, 1});
    // This step runs while the box is still a collider without a body; the body added next has to
    // take over a collider already in use.
    test.Step();
    Body2D& body = late.AddComponent<Body2D>();
    EXPECT_EQ(Part<Collider>(late).Body(), &body);
    test.Step(60);
    EXPECT_NEAR(Y(late), 1.0f, 0.03f);  // fell onto the floor as a body
    // A component added during a contact hears its stays from the next step on.
    ContactLog& floorLog = Log(Alive(world.FindObject("Floor")));
    test.Step();
    // Both contacts began before the log was attached, so there are stays only. The order of the
    // two reports within a step is left open.
    EXPECT_THAT(floorLog.Kinds(),
                ::testing::UnorderedElementsAre("collision-stay:Ball", "collision-stay:Late"));

    world.Destroy(body);
    test.Step();
    EXPECT_EQ(Part<Collider>(late).Body(), nullptr);
    // Placed in the air with nothing below: had the collider kept any trace of its body, it would
    // fall.
    late.GetTransform().SetPosition({5.0f, 6.0f, 0.0f});
    test.Step(30);
    EXPECT_EQ(Y(late), 6.0f);  // a plain collider again: it stays where it is put
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(PhysicsTest, ResizingAColliderKeepsItsContactsUntilTheyReallyEnd) {
    SceneObject& zone = Block("Zone", {0, 0}, {2, 2}, true);
    SceneObject& ball = Ball("Ball", {0, 0});
    BodyOf(ball).gravityScale = 0.0f;
    ContactLog& log = Log(zone);
    test.Step(2);
    ASSERT_THAT(log.Kinds(), ElementsAre("trigger-enter:Ball", "trigger-stay:Ball"));

    for (int i = 1; i <= 10; ++i) {  // a pulsing area
        // Widens the zone from 1.05 to 1.5 times its size, a little before each step. The ball
        // stays inside throughout, so no change of shape may end the contact or begin a new one.
        zone.GetTransform().SetLocalScale({1.0f + 0.05f * static_cast<float>(i), 1.0f, 1.0f});
        test.Step();
    }
    EXPECT_EQ(log.Count("trigger-enter:Ball"), 1u);
    // One stay from before the loop and one for each of its ten steps.
    EXPECT_EQ(log.Count("trigger-stay:Ball"), 11u);
    EXPECT_EQ(log.Count("trigger-exit:Ball"), 0u);

    auto& box = Part<BoxCollider>(zone);
    // Set through plain fields, so the next step has to notice the change. The small box now sits
    // at x 3 * 1.5 = 4.5, well away from the ball at 0.
    box.size = {0.2f, 0.2f};
    box.offset = {3.0f, 0.0f};
    test.Step(2);
    EXPECT_EQ(log.Count("trigger-exit:Ball"), 1u);
    EXPECT_TRUE(box.OverlapPoint({3.0f * 1.5f, 0.0f}));  // the offset is scaled with the object

    box.SetTrigger(false);  // a solid collider now: rebuilt, and the ball, moved onto it, is pushed off
    // Puts the ball on the centre of the now solid box, so the next step must report a collision
    // instead of a trigger.
    ball.GetTransform().SetPosition({4.5f, 0.0f, 0.0f});
    test.Step();
    EXPECT_EQ(log.Count("collision-enter:Ball"), 1u);
}

}  // namespace
}  // namespace Engine::Testing
