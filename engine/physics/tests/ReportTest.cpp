// Which contact reports are sent and what they cost: the hooks a class implements, objects that
// hear only some hooks, sleeping pairs, details worked out when read, stay callbacks that end
// other contacts or change other objects' components, colliders that move with their body.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/tests/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

using Hooks = ComponentAccess;

class NoHooks final : public Component {};

class ProtectedStay : public Component {
protected:
    void OnCollisionStay(const Collision& /*collision*/) override {}
};

class InheritedStay final : public ProtectedStay {};

class PrivateTriggers final : public Component {
    void OnTriggerEnter(Collider& /*other*/) override {}
    void OnTriggerExit(Collider& /*other*/) override {}
};

class PublicEnter final : public Component {
public:
    void OnCollisionEnter(const Collision& /*collision*/) override {}
};

TEST(ContactHooksTest, AClassImplementsTheHooksItOrABaseOverrides) {
    EXPECT_EQ(Hooks::ContactHooksOf<NoHooks>(), 0u);
    EXPECT_EQ(Hooks::ContactHooksOf<ProtectedStay>(), Hooks::kCollisionStayHook);
    EXPECT_EQ(Hooks::ContactHooksOf<InheritedStay>(), Hooks::kCollisionStayHook);
    EXPECT_EQ(Hooks::ContactHooksOf<PrivateTriggers>(), Hooks::kTriggerEnterHook | Hooks::kTriggerExitHook);
    EXPECT_EQ(Hooks::ContactHooksOf<PublicEnter>(), Hooks::kCollisionEnterHook);
    EXPECT_EQ(Hooks::ContactHooksOf<ContactLog>(), Hooks::kAllContactHooks);

    // The registry keeps them for its classes: bodies and colliders hear nothing.
    const TypeInfo* body = TypeRegistry::Instance().Find("Body2D");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->ContactHooks(), 0u);
}

// Hears only the end of solid contacts; registered, so the physics world knows it.
class ExitCounter final : public Component {
public:
    static void Register() {
        TypeRegistry& registry = TypeRegistry::Instance();
        if (registry.Find("ReportTest.ExitCounter") == nullptr) {
            registry.Register<ExitCounter, Component>("ReportTest.ExitCounter");
        }
    }
    int exits = 0;

protected:
    void OnCollisionExit(const Collision& /*collision*/) override { ++exits; }
};

// Reads the details of every stay as it hears it.
class StayReader final : public Component {
public:
    Vector2 normal{};
    int points = 0;

protected:
    void OnCollisionStay(const Collision& collision) override {
        normal = collision.Normal();
        points = collision.PointCount();
    }
};

TEST_F(PhysicsTest, AnObjectThatHearsOnlyExitsGetsTheExitOfAContactItsOtherHooksIgnore) {
    ExitCounter::Register();
    Block("Floor", {0, 0}, {10, 1});
    SceneObject& ball = Ball("Ball", {0, 1.2f});
    ExitCounter& counter = ball.AddComponent<ExitCounter>();
    test.Step(30);  // landed; nothing on either side hears enter or stay
    EXPECT_EQ(counter.exits, 0);

    ball.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    test.Step();
    EXPECT_EQ(counter.exits, 1);
}

TEST_F(PhysicsTest, StaysStopBetweenTwoSleepingBodiesAndGoOnAgainstStaticOnesAndOnceAwake) {
    Block("Floor", {0, 0}, {10, 1});
    SceneObject& crate = world.CreateObject("Crate");
    crate.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    crate.AddComponent<Body2D>();
    crate.AddComponent<BoxCollider>().size = {2.0f, 1.0f};
    SceneObject& ball = Ball("Ball", {0, 2.0f});
    ContactLog& crateLog = Log(crate);
    ContactLog& ballLog = Log(ball);

    test.Step(240);  // settled and asleep
    ASSERT_FALSE(BodyOf(ball).IsAwake());
    ASSERT_FALSE(BodyOf(crate).IsAwake());
    const std::size_t pairStays = ballLog.Count("collision-stay:Crate");
    const std::size_t floorStays = crateLog.Count("collision-stay:Floor");
    test.Step(5);
    EXPECT_EQ(ballLog.Count("collision-stay:Crate"), pairStays);
    EXPECT_EQ(crateLog.Count("collision-stay:Ball"), pairStays);
    EXPECT_EQ(crateLog.Count("collision-stay:Floor"), floorStays + 5);  // a static side never sleeps
    EXPECT_EQ(ballLog.Count("collision-exit:Crate"), 0u);

    BodyOf(ball).WakeUp();
    test.Step();
    EXPECT_EQ(ballLog.Count("collision-stay:Crate"), pairStays + 1);
    EXPECT_EQ(crateLog.Count("collision-stay:Ball"), pairStays + 1);
}

// Steps where nothing is added, removed or re-layered take over less; a listener added or a layer
// changed after such steps still counts from the next step.
TEST_F(PhysicsTest, AListenerAddedOrALayerChangedDuringAQuietContactCountsFromTheNextStep) {
    physics.Settings().SetLayersCollide(4, 0, false);
    Block("Floor", {0, 0}, {10, 1});
    SceneObject& ball = Ball("Ball", {0, 1.2f});
    BodyOf(ball).SetVelocity({1.0f, 0.0f});  // rolling, so it stays awake
    test.Step(20);                           // touching, and nobody hears anything

    ContactLog& log = Log(ball);
    test.Step(3);
    EXPECT_EQ(log.Count("collision-stay:Floor"), 3u);
    EXPECT_EQ(log.Count("collision-enter:Floor"), 0u);

    ball.SetLayer(4);
    test.Step();
    EXPECT_EQ(log.Count("collision-exit:Floor"), 0u);  // its enter was never heard
    EXPECT_EQ(log.Count("collision-stay:Floor"), 3u);
    test.Step(30);
    EXPECT_LT(Y(ball), 0.0f);  // through the floor
}

TEST_F(PhysicsTest, AStayWorksOutItsPointsAndNormalWhenTheListenerReadsThem) {
    Block("Floor", {0, 0}, {10, 1});
    SceneObject& ball = Ball("Ball", {0, 1.2f});
    StayReader& reader = ball.AddComponent<StayReader>();
    BodyOf(ball).SetVelocity({1.0f, 0.0f});  // rolling, so it stays awake
    test.Step(20);
    EXPECT_EQ(reader.points, 1);
    EXPECT_NEAR(reader.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(reader.normal.y, 1.0f, 1e-4f);  // from the floor towards the ball
}

// Runs a reaction once, at the first stay it hears after it was given one.
class StayReaction final : public Component {
public:
    std::function<void()> react;
    int stays = 0;

protected:
    void OnCollisionStay(const Collision& /*collision*/) override {
        ++stays;
        if (react) {
            const auto reaction = std::move(react);
            react = nullptr;
            reaction();
        }
    }
};

// Three balls resting on a floor, landed one after the other (so their contacts began in that
// order), each with a log.
class RestingBallsTest : public PhysicsTest {
protected:
    void SetUp() override {
        Block("Floor", {0, 0}, {12, 1});
        for (int i = 0; i < 3; ++i) {
            balls.push_back(&Ball("Ball" + std::to_string(i), {-3.0f + 3.0f * static_cast<float>(i),
                                                               1.1f + 0.6f * static_cast<float>(i)}));
            Log(*balls.back());
        }
        floorLog = &Log(*world.FindObject("Floor"));
        test.Step(120);
        ASSERT_EQ(floorLog->Count("collision-enter:Ball2"), 1u);
    }
    std::string Now() const { return "@" + std::to_string(physics.StepCount()); }
    // How often the log heard `event` in the last step.
    std::size_t Heard(const ContactLog& log, const std::string& event) const {
        return static_cast<std::size_t>(std::count(log.events.begin(), log.events.end(), event + Now()));
    }

    std::vector<SceneObject*> balls;
    ContactLog* floorLog = nullptr;
};

TEST_F(RestingBallsTest, AStayCallbackThatEndsAnotherContactLeavesTheStepsLaterStaysInPlace) {
    // The first ball's stay ends the second ball's contact while the third's stays are still due.
    balls[0]->AddComponent<StayReaction>().react = [&] { balls[1]->SetActive(false); };
    test.Step();
    EXPECT_EQ(Heard(*floorLog, "collision-exit:Ball1"), 1u);
    EXPECT_EQ(Heard(Log(*balls[1]), "collision-exit:Floor"), 1u);
    EXPECT_EQ(Heard(*floorLog, "collision-stay:Ball1"), 0u);
    EXPECT_EQ(Heard(*floorLog, "collision-stay:Ball2"), 1u);
    EXPECT_EQ(Heard(Log(*balls[2]), "collision-stay:Floor"), 1u);

    test.Step();  // and the contacts that remain go on as before
    EXPECT_EQ(floorLog->Count("collision-stay:Ball2"), Log(*balls[2]).Count("collision-stay:Floor"));
    EXPECT_EQ(Heard(*floorLog, "collision-stay:Ball0"), 1u);
    EXPECT_EQ(Heard(*floorLog, "collision-stay:Ball2"), 1u);
    EXPECT_EQ(floorLog->Count("collision-exit:Ball1"), 1u);
    EXPECT_EQ(Log(*balls[1]).Count("collision-exit:Floor"), 1u);
}

TEST_F(RestingBallsTest, AStayCallbackThatChangesAnotherObjectsComponentsIsHeardByWhatItLeaves) {
    // The first ball's stay turns the third ball's log off and gives it a new listener.
    StayReaction* added = nullptr;
    balls[0]->AddComponent<StayReaction>().react = [&] {
        Log(*balls[2]).SetEnabled(false);
        added = &balls[2]->AddComponent<StayReaction>();
    };
    test.Step();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->stays, 1);
    EXPECT_EQ(Heard(Log(*balls[2]), "collision-stay:Floor"), 0u);
    EXPECT_EQ(Heard(*floorLog, "collision-stay:Ball2"), 1u);
    test.Step();
    EXPECT_EQ(added->stays, 2);
}

TEST_F(PhysicsTest, AChildColliderMovedByCodeWhileItsBodyIsSimulatedIsPlacedAgain) {
    SceneObject& cart = world.CreateObject("Cart");
    Body2D& body = cart.AddComponent<Body2D>();
    body.gravityScale = 0.0f;
    body.fixedRotation = true;
    body.SetVelocity({3.0f, 0.0f});
    SceneObject& wheel = world.CreateObject("Wheel", &cart.GetTransform());
    wheel.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& collider = wheel.AddComponent<CircleCollider>();
    collider.radius = 0.5f;
    test.Step(30);
    const float x = cart.GetTransform().Position().x;
    EXPECT_NEAR(collider.Bounds().Center().x, x + 1.0f, 1e-3f);

    wheel.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    test.Step();
    const Vector2 center = collider.Bounds().Center();
    EXPECT_NEAR(center.x, cart.GetTransform().Position().x, 1e-3f);
    EXPECT_NEAR(center.y, cart.GetTransform().Position().y + 2.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine::Testing
