// The sling and its previews, played through the finger: the reach and the launch, the bands, the
// dotted arc against the closed forms of a throw, the basketball and sling dots, and the net.
//
// Sections:
//   fixture      a sling at the origin with its bands, aim marker, pouch and stone
//   pull         reach, launch strength, a release at rest, band widths
//   queries      range and height against the closed forms; the arc shown only up and to the right
//   previews     the basketball dots and the sling dots
//   basketball   the hoop off while aiming and after the throw, the net catching the ball

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/gestures/TouchDrag.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/input/Input.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/mechanics/sling/BasketballNet.h"
#include "game/mechanics/sling/ProjectileTrajectory.h"
#include "game/mechanics/sling/SlingLine.h"
#include "game/mechanics/sling/SlingShot.h"
#include "game/mechanics/sling/TrajectoryBasketball.h"
#include "game/testing/TouchFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;

constexpr float kGravity = 9.81f;

// ---- fixture ----

// A sling whose release point is the origin, with anchors half a unit to each side, a pouch that
// the finger drags and a stone (a kinematic ball of mass 1) sitting in it.
class SlingTest : public GameTesting::TouchTest {
protected:
    SlingTest() {
        SceneObject& rig = world.CreateObject("Sling");
        rig.SetActive(false);  // everything in place before it is created
        for (const float x : {-0.5f, 0.5f}) {
            SceneObject& anchor = world.CreateObject(x < 0 ? "Left Anchor" : "Right Anchor");
            anchor.GetTransform().SetPosition({x, 0, 0});
            bands.push_back(&anchor.AddComponent<Engine::LineRenderer>());
            anchors.push_back(&anchor);
        }
        release = &world.CreateObject("Release Point");
        spawn = &world.CreateObject("Spawn");
        aimer = &world.CreateObject("Aimer");
        pouch = &world.CreateObject("Pouch");
        // The stone sits behind the pouch (a greater depth), so presses land on the pouch.
        auto& grip = pouch->AddComponent<Engine::CircleCollider>();
        grip.radius = 0.4f;
        grip.isTrigger = true;
        selectable = &pouch->AddComponent<Engine::TouchSelectable>();
        pouch->AddComponent<Engine::TouchDrag>();
        stone = &world.CreateObject("Stone", &pouch->GetTransform());
        stone->GetTransform().SetLocalPosition({0, 0, 0.5f});
        auto& body = stone->AddComponent<Engine::Body2D>();
        body.bodyType = Engine::BodyType::Kinematic;
        stone->AddComponent<Engine::CircleCollider>().radius = 0.2f;

        sling = &rig.AddComponent<SlingShot>();
        sling->HandlesLineRenderers = {bands[0], bands[1]};
        sling->HandleAnchorTrnsforms = {anchors[0], anchors[1]};
        sling->DragHandle = selectable;
        sling->ReleasePointTransform = release;
        sling->ProjectileSpawnTransform = spawn;
        sling->AimerTransform = aimer;
        sling->ProjectileObject = stone;
    }

    void Start() {
        sling->Object().SetActive(true);
        test.Step();
    }
    // Picks the pouch up and drags the finger to the pull, one frame each.
    void Pull(Vector3 to) {
        Press(pouch->GetTransform().Position());
        Move(to);
    }
    Engine::Body2D& StoneBody() const { return *stone->GetComponent<Engine::Body2D>(); }
    Vector3 PouchAt() const { return pouch->GetTransform().Position(); }

    std::vector<Engine::Handle<Engine::LineRenderer>> bands;
    std::vector<Engine::Handle<SceneObject>> anchors;
    SceneObject* release = nullptr;
    SceneObject* spawn = nullptr;
    SceneObject* aimer = nullptr;
    SceneObject* pouch = nullptr;
    SceneObject* stone = nullptr;
    Engine::TouchSelectable* selectable = nullptr;
    SlingShot* sling = nullptr;
};

// ---- pull ----

TEST_F(SlingTest, APullPastTheReachStaysOnItsCircleAndTheLaunchIsCapped) {
    Start();
    Pull({-3, -4, 0});  // five units away, along (-0.6, -0.8)
    EXPECT_NEAR(PouchAt().x, -1.2f, 1e-3f);
    EXPECT_NEAR(PouchAt().y, -1.6f, 1e-3f);
    EXPECT_NEAR(sling->StartPower, 2.0f, 1e-4f);
    EXPECT_NEAR(aimer->GetTransform().Position().x, 0.6f, 1e-3f);  // opposite the pull
    EXPECT_NEAR(aimer->GetTransform().Position().y, 0.8f, 1e-3f);

    Release({-3, -4, 0});
    // maxDistance 2 × Power 2.5 on a mass of 1, along the aim; the stone left the pouch.
    EXPECT_NEAR(StoneBody().Velocity().x, 3.0f, 1e-3f);
    EXPECT_NEAR(StoneBody().Velocity().y, 4.0f, 1e-3f);
    EXPECT_EQ(stone->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(stone->GetTransform().Position().x, -1.2f, 1e-3f);
    test.StepSeconds(0.25);  // the pouch glides back in 0.2 s while the stone flies on
    EXPECT_NEAR(PouchAt().x, 0.0f, 1e-4f);
    EXPECT_GT(stone->GetTransform().Position().x, -0.5f);
}

TEST_F(SlingTest, AReleaseAtTheRestPointLaunchesWithoutImpulse) {
    Start();
    Press(PouchAt());
    EXPECT_EQ(sling->StartPower, 0.0f);
    Release(PouchAt());
    EXPECT_EQ(StoneBody().bodyType, Engine::BodyType::Dynamic);
    EXPECT_EQ(StoneBody().Velocity().x, 0.0f);
    EXPECT_EQ(StoneBody().Velocity().y, 0.0f);
}

TEST_F(SlingTest, TheBandsAreAsWideAsTheLastFramesLengthsAllowFlooredAtTheShortest) {
    Start();  // first frame: no length measured yet, so the set-up widths stay
    EXPECT_FLOAT_EQ(bands[0]->startWidth, 0.15f);
    EXPECT_FLOAT_EQ(bands[0]->endWidth, 0.05f);
    EXPECT_EQ(sling->LineLengths[0], 0.65f);  // half a unit is under the floor

    test.Step();
    EXPECT_FLOAT_EQ(bands[1]->startWidth, 0.3f / 0.65f);
    Pull({0, -2, 0});  // the pull's frame still draws with the length of the frame before
    EXPECT_FLOAT_EQ(bands[0]->startWidth, 0.3f / 0.65f);
    const float stretched = std::sqrt(0.25f + 4.0f);
    EXPECT_NEAR(sling->LineLengths[0], stretched, 1e-4f);
    test.Step();
    EXPECT_NEAR(bands[0]->startWidth, 0.3f / stretched, 1e-5f);
    EXPECT_NEAR(bands[0]->endWidth, 0.1f / stretched, 1e-5f);
    EXPECT_NEAR(bands[0]->GetPosition(1).y, -2.0f, 1e-3f);
    EXPECT_NEAR(bands[0]->GetPosition(0).x, -0.5f, 1e-6f);
}

// ---- queries ----

struct ThrowCase {
    Vector3 pull;
};

// The closed forms of a throw from the release point at speed V and angle a (up from +x).
float Range(float v, float a) {
    return v * v * std::sin(2 * a) / kGravity;
}
float HeightAt(float v, float a, float x) {
    return x * std::tan(a) - kGravity * x * x / (2 * v * v * std::cos(a) * std::cos(a));
}

TEST_F(SlingTest, RangeAndHeightMatchTheClosedFormsOfAThrow) {
    Start();
    const std::vector<ThrowCase> cases{
        {{-1, -1, 0}}, {{-0.5f, -1.5f, 0}}, {{-1.8f, -0.4f, 0}}, {{-0.2f, -1.9f, 0}}};
    Press(PouchAt());
    for (const ThrowCase& c : cases) {
        Move(c.pull);
        const float v = sling->GetVelocity();
        const float a = std::atan2(-c.pull.y, -c.pull.x);
        EXPECT_NEAR(v, 2.5f * std::hypot(c.pull.x, c.pull.y), 1e-4f);
        EXPECT_NEAR(sling->GetAngle(), a * 180.0f / std::numbers::pi_v<float>, 1e-3f);
        const float range = Range(v, a);
        EXPECT_NEAR(sling->GetDistance(v), range, 1e-3f * std::max(1.0f, range));
        for (const int k : {0, 3, 5, 10}) {
            EXPECT_NEAR(sling->GetHeight(v, 10, k), HeightAt(v, a, range * static_cast<float>(k) / 10.0f),
                        2e-3f)
                << "pull (" << c.pull.x << ", " << c.pull.y << "), point " << k;
        }
    }
}

struct ArcCase {
    const char* what;
    Vector3 pull;
    bool shown;
};

TEST_F(SlingTest, TheDottedArcShowsOnlyForThrowsUpAndToTheRight) {
    SceneObject& dot = world.CreateObject("Dot");
    dot.SetActive(false);
    SceneObject& arc = world.CreateObject("Arc");
    arc.SetActive(false);
    auto& trajectory = arc.AddComponent<ProjectileTrajectory>();
    trajectory.Slingshot = sling;
    trajectory.PointTemplate = &dot;
    trajectory.PointNumber = 6;
    Start();
    arc.SetActive(true);
    test.Step();
    ASSERT_EQ(trajectory.PointsList.size(), 6u);
    EXPECT_FLOAT_EQ(trajectory.PointsList[0]->GetTransform().LocalScale().x, 0.75f);  // 0.5 / 1 + 0.25
    EXPECT_FLOAT_EQ(trajectory.PointsList[5]->GetTransform().LocalScale().x, 0.5f / 6 + 0.25f);

    const std::vector<ArcCase> cases{
        {"down and left: thrown up and right", {-1, -1, 0}, true},
        {"down and right: thrown up and left", {1, -1, 0}, false},
        {"up and left: thrown down and right", {-1, 1, 0}, false},
        {"straight down: thrown straight up", {0, -1.5f, 0}, false},
        {"at rest", {0, 0, 0}, false},
    };
    Press(PouchAt());
    for (const ArcCase& c : cases) {
        Move(c.pull);
        for (const auto& point : trajectory.PointsList) {
            EXPECT_EQ(point->ActiveSelf(), c.shown) << c.what;
        }
    }
    Move({-1, -1, 0});
    const float v = sling->GetVelocity();
    const float range = Range(v, std::numbers::pi_v<float> / 4);
    const Vector3 third = trajectory.PointsList[3]->GetTransform().Position();
    EXPECT_NEAR(third.x, range / 6 * 3, 1e-3f);
    EXPECT_NEAR(third.y, HeightAt(v, std::numbers::pi_v<float> / 4, range / 2), 1e-3f);

    Release({-1, -1, 0});  // the pointer is up: hidden
    EXPECT_FALSE(trajectory.PointsList[0]->ActiveSelf());
}

// ---- previews ----

TEST_F(SlingTest, BasketballDotsHideWhenThePouchIsLetGoWhileSlingDotsFreeze) {
    SceneObject& previews = world.CreateObject("Previews");
    previews.SetActive(false);
    auto& basketball = previews.AddComponent<TrajectoryBasketball>();
    auto& line = previews.AddComponent<SlingLine>();
    basketball.sling = sling;
    line.sling = sling;
    for (int i = 0; i < 4; ++i) {
        basketball.dots.emplace_back(&world.CreateObject("Ball Dot").AddComponent<Engine::SpriteRenderer>());
        line.spt.emplace_back(&world.CreateObject("Sling Dot").AddComponent<Engine::SpriteRenderer>());
    }
    Start();
    previews.SetActive(true);  // after the sling, as in a level, so they read this frame's pull
    test.Step();
    EXPECT_FALSE(basketball.dots[0]->Enabled());

    Pull({-1, -1, 0});
    const Vector3 h = PouchAt();
    const float d = std::sqrt(0.5f);
    const float speed = sling->StartPower * sling->Power;
    for (std::size_t i = 0; i < 4; ++i) {
        // Dot i at t = 0.05 (i + 1) i × separation.
        const float t = 0.05f * static_cast<float>((i + 1) * i) * basketball.separation;
        const Vector3 at = basketball.dots[i]->GetTransform().Position();
        EXPECT_TRUE(basketball.dots[i]->Enabled());
        EXPECT_NEAR(at.x, h.x + speed * d * t, 1e-4f);
        EXPECT_NEAR(at.y, h.y + speed * d * t - kGravity * 0.5f * t * t, 1e-4f);
    }
    EXPECT_EQ(basketball.timeM, 0.0f);
    // The sling dots start just ahead of the pouch at the previews' speed.
    const float v = sling->GetVelocity();
    const Vector3 first = line.spt[0]->GetTransform().Position();
    EXPECT_NEAR(first.x, h.x + d * (v - 0.5f), 1e-4f);
    const float t2 = 0.03f * 3 * 2;
    EXPECT_NEAR(line.spt[2]->GetTransform().Position().y,
                line.endPos.y + v * d * t2 - kGravity * 0.5f * t2 * t2, 1e-4f);

    const Vector3 frozen = line.spt[3]->GetTransform().Position();
    Release({-1, -1, 0});
    test.Step(3);
    for (const auto& dot : basketball.dots) {
        EXPECT_FALSE(dot->Enabled());
    }
    EXPECT_EQ(line.spt[3]->GetTransform().Position(), frozen);
}

// ---- basketball ----

class BasketballTest : public SlingTest {
protected:
    BasketballTest() {
        SceneObject& court = world.CreateObject("Court");
        court.SetActive(false);
        hoop = &Box("Hoop Rim", {2, 3, 0});
        hook = &world.CreateObject("Hook Picture");
        SceneObject& netObject = world.CreateObject("Net", &court.GetTransform());
        net = &netObject.AddComponent<Engine::LineRenderer>();
        SceneObject& catcher = Box("Catching Net", {3, -4, 0}, true);
        catching = &catcher.AddComponent<TriggerDetector>();
        basket = &court.AddComponent<BasketballNet>();
        basket->netLine = net;
        basket->sling = sling;
        basket->hoopCollider = hoop;
        basket->hookpVisualSprite = hook;
        basket->inNetDetector = catching;
        stone->GetComponent<Engine::Body2D>()->mass = 1.0f;
        Start();
        court.SetActive(true);
        test.Step();
    }
    // Puts the ball into the catching net by hand, as a fall would.
    void DropBallIntoTheNet() {
        stone->GetTransform().SetPosition({3, -4, 0});
        test.Step(2);
    }

    SceneObject* hoop = nullptr;
    SceneObject* hook = nullptr;
    Engine::LineRenderer* net = nullptr;
    TriggerDetector* catching = nullptr;
    BasketballNet* basket = nullptr;
};

TEST_F(BasketballTest, TheHoopIsOffWhileAimingAndForHalfASecondAfterTheThrow) {
    EXPECT_TRUE(hoop->ActiveSelf());
    EXPECT_TRUE(hook->ActiveSelf());
    Pull({-1, -1, 0});
    EXPECT_FALSE(hoop->ActiveSelf());
    EXPECT_FALSE(hook->ActiveSelf());
    EXPECT_TRUE(net->Object().ActiveSelf());
    EXPECT_EQ(net->Object().GetTransform().Parent(), nullptr);  // detached when enabled
    const Vector3 h = PouchAt();
    EXPECT_NEAR(net->GetPosition(1).x, h.x * 1.3f, 1e-4f);
    EXPECT_NEAR(net->GetPosition(1).y, h.y * 1.3f, 1e-4f);
    test.StepSeconds(1.0);  // held still: still off
    EXPECT_FALSE(hoop->ActiveSelf());

    Release({-1, -1, 0});
    EXPECT_FALSE(selectable->Enabled()) << "the ball left: the pouch cannot be picked up";
    test.StepSeconds(0.45);
    EXPECT_FALSE(hoop->ActiveSelf());
    test.StepSeconds(0.1);
    EXPECT_TRUE(hoop->ActiveSelf());
    EXPECT_NEAR(PouchAt().x, 0.0f, 1e-5f);
}

TEST_F(BasketballTest, TheNetCatchesTheBallForAnotherShotButNotWhileThePouchIsHeld) {
    Pull({-1, -1, 0});
    Release({-1, -1, 0});
    test.StepSeconds(0.6);
    DropBallIntoTheNet();
    EXPECT_EQ(stone->GetTransform().Parent(), &pouch->GetTransform());
    EXPECT_EQ(StoneBody().bodyType, Engine::BodyType::Kinematic);
    EXPECT_EQ(StoneBody().Velocity().x, 0.0f);
    EXPECT_NEAR(stone->GetTransform().Position().x, 0.0f, 1e-5f);
    test.Step();
    EXPECT_TRUE(selectable->Enabled());

    // Another shot; this time the ball reaches the net while the pouch is held again.
    Pull({-1, -1, 0});
    ASSERT_TRUE(selectable->IsSelected());
    Release({-1, -1, 0});
    ASSERT_EQ(stone->GetTransform().Parent(), nullptr);
    test.StepSeconds(0.6);
    Engine::Input::Of(world).PointerDown(0, Screen(PouchAt()));
    selectable->Select(0, Screen(PouchAt()));  // held (the pouch cannot be picked up without the ball)
    DropBallIntoTheNet();
    EXPECT_EQ(stone->GetTransform().Parent(), nullptr);
    EXPECT_EQ(StoneBody().bodyType, Engine::BodyType::Dynamic);
}

}  // namespace
