// Bullets that switch layers and spread a contagion by touch, the painted objects and zones, the
// colour controller's passes and the overflow counter.
//
// Sections:
//   fixture     boxes that land on others, a probe that notes the messages it receives
//   bullets     a layer switch of one's own, the infection's three messages, trigger touches
//   paint       painted once, recoloured by message; a faded paint; a zone's colour
//   passes      the colour controller, one entry per frame
//   overflow    the counter's wrong submissions after its limit

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/mechanics/cannon/CannonBulletObject.h"
#include "game/mechanics/cannon/ChangeColor.h"
#include "game/mechanics/cannon/ChangeColorCollision.h"
#include "game/mechanics/cannon/ColorController.h"
#include "game/mechanics/cannon/CountCollisions.h"
#include "game/mechanics/cannon/Infection.h"
#include "game/testing/TouchFixture.h"
#include "game/tests/GameTestTypes.h"

namespace {

using Engine::LayerMask;
using Engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These are layer numbers, not masks; LayerMask::FromLayer converts them wherever a detection
// layer is set.
constexpr int kHealthy = 6;
// The probe writes this number into its text, so the expected "layer 7" has to change along with
// it.
constexpr int kSick = 7;
const Engine::Color kGreen{0, 1, 0, 1};
const Engine::Color kRed{1, 0, 0, 1};
const Engine::Color kBlue{0, 0, 1, 1};

// Notes the messages of the contagion in the order they come.
class MessageProbe : public Engine::Component {
public:
    std::vector<std::string> heard;
    void ChangeLayerCollision(std::int32_t layer) { heard.push_back("layer " + std::to_string(layer)); }
    void InfectPartner() { heard.emplace_back("infect"); }
    // The red channel alone decides: kRed has 1 and is noted as "red", while kGreen and kBlue have
    // 0 and are noted as "colour".
    void ChangeSpriteColor(Engine::Color color) { heard.push_back(color.r > 0.5f ? "red" : "colour"); }
};

// ---- fixture ----

class ContagionTest : public GameTesting::TouchTest {
protected:
    // A static block on a layer, standing where the falling boxes land.
    SceneObject& Block(const std::string& name, int layer, Engine::Vector3 at = {0, 0, 0}) {
        SceneObject& block = Box(name, at);
        block.SetLayer(layer);
        // Added here so that a ChangeColorCollision put on the block later finds a renderer when
        // it is created.
        block.AddComponent<Engine::SpriteRenderer>();
        return block;
    }
    // A box bullet just above `on`, about to land on it.
    CannonBulletObject& Bullet(const std::string& name, const SceneObject& on, int layer) {
        SceneObject& bullet = world.CreateObject(name);
        const Engine::Vector3 below = on.GetTransform().Position();
        // Over a block at y 0 the bullet starts at 0.8, and its box of 0.5 reaches down to 0.55.
        bullet.GetTransform().SetPosition({below.x, below.y + 0.8f, 0});
        bullet.SetLayer(layer);
        bullet.AddComponent<Engine::Body2D>();
        bullet.AddComponent<Engine::BoxCollider>().size = {0.5f, 0.5f};
        auto& cannonBullet = bullet.AddComponent<CannonBulletObject>();
        // Defaults for the tests: react to kHealthy and switch to kSick after 0.2 s. A test that
        // needs other values overwrites them before its first step.
        cannonBullet.detectionLayer = LayerMask::FromLayer(kHealthy);
        cannonBullet.layerOnCollisionIndex = kSick;
        cannonBullet.timeDelay = 0.2f;
        // All bullets made by this helper write into the same list, which holds the names of the
        // touched objects and not of the bullets.
        cannonBullet.OnLayerChanged.Subscribe(
            [this](SceneObject& other) { touches.push_back(other.Name()); });
        return cannonBullet;
    }
    Infection& Infected(CannonBulletObject& bullet) {
        // The bullet component is already on the object at this point; Infection looks for it when
        // created and would not subscribe without it.
        auto& infection = bullet.Object().AddComponent<Infection>();
        infection.infected = true;
        infection.colorInfection = kRed;
        return infection;
    }
    // Lets the box land: about a quarter of a second of steps.
    void Land() { test.StepSeconds(0.25); }

    std::vector<std::string> touches;
};

// ---- bullets ----

TEST_F(ContagionTest, AHealthyBulletTouchingAnotherSwitchesOnlyItsOwnLayer) {
    SceneObject& other = Block("Other", kHealthy);
    auto& otherBullet = other.AddComponent<CannonBulletObject>();
    // With an empty mask the other bullet does not react to the touch itself, so a change on it
    // would have to come from the first bullet's messages.
    otherBullet.detectionLayer = LayerMask::kNothing;
    // 9 differs from kSick, the number an infection would write here, so the check at the end can
    // tell an untouched value from an overwritten one.
    otherBullet.layerOnCollisionIndex = 9;
    auto& otherInfection = other.AddComponent<Infection>();
    CannonBulletObject& bullet = Bullet("Bullet", other, kHealthy);
    bullet.Object().AddComponent<Infection>();  // not infected
    test.Step();

    Land();
    ASSERT_FALSE(touches.empty());
    EXPECT_EQ(touches.front(), "Other");
    EXPECT_EQ(bullet.lastOneCollition.Get(), &other);
    // The contact came somewhere within the first 0.25 s, so another 0.25 s exceeds the 0.2 s of
    // timeDelay however late it was.
    test.StepSeconds(0.25);  // past the delay
    EXPECT_EQ(bullet.Object().Layer(), kSick);
    EXPECT_EQ(other.Layer(), kHealthy);
    EXPECT_EQ(otherBullet.layerOnCollisionIndex, 9);
    EXPECT_FALSE(otherInfection.infected);
}

TEST_F(ContagionTest, AnInfectedBulletSendsItsThreeMessagesInOrderOnEveryStepOfTheTouch) {
    SceneObject& probed = Block("Probed", kHealthy);
    auto& probe = probed.AddComponent<MessageProbe>();
    // Carries no receiver for the messages and stands 3 units aside, so that each carrier lands on
    // its own block.
    SceneObject& bare = Block("Bare", kHealthy, {3, 0, 0});
    Infected(Bullet("Carrier", probed, kHealthy));
    Infected(Bullet("Other Carrier", bare, kHealthy));
    test.Step();

    Land();
    // Six messages make two full rounds, which shows that they repeat while the contact lasts.
    ASSERT_GE(probe.heard.size(), 6u);
    // A remainder would mean a round was cut short. This check also keeps the slices of three
    // below inside the vector.
    ASSERT_EQ(probe.heard.size() % 3, 0u);
    for (std::size_t i = 0; i < probe.heard.size(); i += 3) {
        EXPECT_THAT(std::vector<std::string>(probe.heard.begin() + static_cast<std::ptrdiff_t>(i),
                                             probe.heard.begin() + static_cast<std::ptrdiff_t>(i + 3)),
                    ElementsAre("layer 7", "infect", "red"));
    }
    // Without receivers: error lines for the two required messages, never for the colour.
    EXPECT_TRUE(test.Logged("CallByName ChangeLayerCollision has no receiver!"));
    EXPECT_TRUE(test.Logged("CallByName InfectPartner has no receiver!"));
    EXPECT_FALSE(test.Logged("ChangeSpriteColor"));
}

TEST_F(ContagionTest, TheInfectionPassesOnThroughAChain) {
    SceneObject& floor = Block("Floor", 0);
    CannonBulletObject& middle = Bullet("Middle", floor, kHealthy);
    // The middle bullet targets the layer it is already on, so its own switch alone would change
    // nothing; kSick can reach it here through the top bullet's message.
    middle.layerOnCollisionIndex = kHealthy;
    auto& middleInfection = middle.Object().AddComponent<Infection>();
    auto& middlePaint = middle.Object().AddComponent<ChangeColorCollision>();
    middle.Object().AddComponent<Engine::SpriteRenderer>();
    // Placed relative to the middle bullet: that one starts at 0.8 and this one at 1.6, which
    // leaves a gap of 0.3 between their boxes.
    CannonBulletObject& top = Bullet("Top", middle.Object(), kHealthy);
    Infected(top);
    test.Step();
    // The renderer was added after the paint component, which takes its renderer when created, so
    // the handle is set by hand.
    middlePaint.rend = middle.Object().GetComponent<Engine::SpriteRenderer>();

    test.StepSeconds(1.0);
    // Each message leaves its own trace: the flag, the target layer and the colour. The object's
    // actual layer then follows from the middle bullet's own delayed switch.
    EXPECT_TRUE(middleInfection.infected);
    EXPECT_EQ(middle.layerOnCollisionIndex, kSick);
    EXPECT_EQ(middle.Object().Layer(), kSick);
    EXPECT_EQ(middlePaint.rend->color, kRed);
}

TEST_F(ContagionTest, ATriggerTouchDropsTheMaterialAndSwitchesTheLayerWithoutAnAnnouncement) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, true);
    zone.SetLayer(1);
    // The zone is a trigger and does not hold the bullet up, so this floor one unit lower stops
    // its fall.
    Box("Floor", {0, -1, 0});
    CannonBulletObject& bullet = Bullet("Bullet", zone, 0);
    bullet.detectionLayer = 2;  // the default: layer 1 only
    bullet.useTriggerDetection = true;
    auto bouncy = std::make_shared<Engine::PhysicsMaterial>();
    bouncy->bounciness = 0.8f;
    auto* shape = bullet.Object().GetComponent<Engine::BoxCollider>();
    // A material has to be set beforehand, or the null check below would pass even if the touch
    // removed nothing.
    shape->SetSharedMaterial(bouncy);
    test.Step();

    Land();
    EXPECT_EQ(bullet.lastOneCollition.Get(), &zone);
    EXPECT_EQ(shape->sharedMaterial, nullptr);
    EXPECT_THAT(touches, IsEmpty());
    test.StepSeconds(0.25);
    EXPECT_EQ(bullet.Object().Layer(), kSick);
}

// ---- paint ----

TEST_F(ContagionTest, AnObjectIsPaintedOnceButMessagesStillRecolourIt) {
    SceneObject& wall = Block("Wall", 0);
    auto& paint = wall.AddComponent<ChangeColorCollision>();
    paint.detectionLayer = LayerMask::FromLayer(kHealthy);
    paint.colorOnEnter = kGreen;
    // The wall's layer 0 is outside the bullet's own mask, so the bullet does not switch and stays
    // on the layer that the paint detects.
    Bullet("Bullet", wall, kHealthy);
    test.Step();

    Land();
    EXPECT_TRUE(paint.coloredGood);
    EXPECT_EQ(paint.rend->color, kGreen);
    // Blue differs from colorOnEnter, so a second painting by the lasting contact would show up as
    // green.
    EXPECT_TRUE(wall.CallByName("ChangeSpriteColor", Engine::Value{kBlue}));
    test.StepSeconds(0.5);  // the touch goes on, and changes nothing
    EXPECT_EQ(paint.rend->color, kBlue);
}

TEST_F(ContagionTest, AFadedPaintStartsTransparentAndEndsInItsColour) {
    SceneObject& wall = Block("Wall", 0);
    // Switched off while the fields are filled in, so that useFade is already true when activation
    // sets the component up.
    wall.SetActive(false);
    auto& paint = wall.AddComponent<ChangeColorCollision>();
    paint.detectionLayer = LayerMask::FromLayer(kHealthy);
    paint.colorOnEnter = kGreen;
    paint.useFade = true;
    wall.SetActive(true);
    EXPECT_EQ(paint.rend->color.a, 0.0f);
    EXPECT_EQ(paint.rend->color.r, 1.0f);  // same red, green and blue
    Bullet("Bullet", wall, kHealthy);
    test.Step();

    Land();
    EXPECT_TRUE(paint.coloredGood);
    // 1.4 s outlasts the 1.3 s of kTintSeconds, and the paint had already begun before this wait.
    test.StepSeconds(1.4);
    EXPECT_EQ(paint.rend->color, kGreen);
}

TEST_F(ContagionTest, AZoneTakesItsColourWhileASickObjectStaysAndLosesItWhenItLeaves) {
    SceneObject& zone = Box("Zone", {0, 0, 0}, true);
    zone.AddComponent<Engine::SpriteRenderer>();
    auto& colour = zone.AddComponent<ChangeColor>();
    colour.detectionLayer = LayerMask::FromLayer(kSick);
    SceneObject& visitor = world.CreateObject("Visitor");
    visitor.GetTransform().SetPosition({3, 0, 0});
    visitor.SetLayer(kSick);
    // A kinematic body is not pulled down by gravity, so the visitor moves in and out of the zone
    // just by SetPosition.
    visitor.AddComponent<Engine::Body2D>().bodyType = Engine::BodyType::Kinematic;
    visitor.AddComponent<Engine::BoxCollider>().size = {0.4f, 0.4f};
    test.Step();

    visitor.GetTransform().SetPosition({0, 0, 0});
    test.Step(3);
    // The test sets no colour on the zone, so the green expected here is ChangeColor's own
    // default.
    EXPECT_EQ(colour.rend->color, kGreen);
    visitor.GetTransform().SetPosition({3, 0, 0});
    test.Step(2);
    EXPECT_EQ(colour.rend->color, Engine::Color::White());
}

// ---- passes ----

TEST_F(ContagionTest, EachTouchStartsAPassThatTellsOneEntryPerFrame) {
    SceneObject& bulletObject = world.CreateObject("Bullet");
    // Kept inactive until both components and the list are complete, since ColorController looks
    // for its bullet and subscribes at start.
    bulletObject.SetActive(false);
    auto& bullet = bulletObject.AddComponent<CannonBulletObject>();
    bullet.layerOnCollisionIndex = kSick;
    auto& controller = bulletObject.AddComponent<ColorController>();
    std::vector<CannonBulletObject*> painted;
    for (const char* name : {"First", "Second"}) {
        SceneObject& entry = world.CreateObject(name);
        // Each entry needs a receiver for "ChangeLayerCollision"; with this one, the number that
        // arrives can be read back from layerOnCollisionIndex.
        painted.push_back(&entry.AddComponent<CannonBulletObject>());
        controller.colorCollision.emplace_back(&entry.AddComponent<ChangeColorCollision>());
    }
    bulletObject.SetActive(true);
    test.Step();

    // Raised by hand instead of by a collision, so that the pass begins at a known moment. The
    // task runs up to its first wait at once, which is why the first entry has its layer before
    // any further step.
    bullet.OnLayerChanged.Raise(bulletObject);
    EXPECT_EQ(painted[0]->layerOnCollisionIndex, kSick);
    // The task is still waiting for the end of the frame, so the second entry keeps its initial 0.
    EXPECT_EQ(painted[1]->layerOnCollisionIndex, 0);
    test.Step();
    EXPECT_EQ(painted[1]->layerOnCollisionIndex, kSick);
}

// ---- overflow ----

TEST_F(ContagionTest, TheOverflowCountsOnlyItsLayersButEveryEntryAfterTheLimitSendsALoss) {
    SceneObject& area = Box("Overflow", {0, 0, 0}, true);
    auto& detector = area.AddComponent<TriggerDetector>();
    SceneObject& answerObject = world.CreateObject("Answer");
    auto& fill = answerObject.AddComponent<FillAnswer>();
    // Together with the grace of 1.5 s this puts each loss 2.0 s after its entry, the figure
    // checked at the end.
    fill.limitTimeColliding = 0.5f;
    std::vector<double> losses;
    fill.OnAnswerSubmitted.Subscribe([&](PuzzleAnswer&) { losses.push_back(world.GetTime().GameTime()); });
    auto& counter = area.AddComponent<CountCollisions>();
    counter.detector = &detector;
    counter.answer = &fill;
    counter.limitCollision = 2;
    counter.detectionLayer = LayerMask::FromLayer(kHealthy);
    // Lets the counter start and subscribe to the detector before the first visitor appears.
    test.Step();

    const auto enter = [&](const std::string& name, int layer) {
        SceneObject& visitor = world.CreateObject(name);
        // Each visitor is created inside the area and stays there as a kinematic body, so it makes
        // a single entry. The two steps at the end give the physics time to report it.
        visitor.GetTransform().SetPosition({0, 0, 0});
        visitor.SetLayer(layer);
        visitor.AddComponent<Engine::Body2D>().bodyType = Engine::BodyType::Kinematic;
        visitor.AddComponent<Engine::BoxCollider>().size = {0.2f, 0.2f};
        test.Step(2);
    };
    enter("First", kHealthy);
    enter("Other Layer", 0);
    // The count is still below the limit of 2, so neither entry so far has scheduled a loss.
    EXPECT_EQ(counter.countTriggered, 1);
    enter("Second", kHealthy);  // the limit: a loss is scheduled
    // Read after the two steps of enter, so it may lie slightly behind the entry itself; the
    // tolerance of three frames below allows for that.
    const double limit = world.GetTime().GameTime();
    enter("Other Layer Again", 0);  // not counted, and still one more loss
    EXPECT_EQ(counter.countTriggered, 2);
    // Both losses fall due about 2.0 s after their entries, so 2.5 s is enough for the pair.
    test.StepSeconds(2.5);
    ASSERT_EQ(losses.size(), 2u);
    EXPECT_NEAR(losses[0] - limit, 2.0, 3.0 / 60);  // the fill answer's time + 1.5 s
    EXPECT_FALSE(fill.Completed);
}

}  // namespace

void RegisterContagionTestTypes(Engine::TypeRegistry& registry) {
    // Messages are matched by these registered names, so they have to equal the strings that
    // Infection sends.
    registry.Register<MessageProbe, Engine::Component>("ContagionTest.MessageProbe")
        .Method("ChangeLayerCollision", &MessageProbe::ChangeLayerCollision)
        .Method("InfectPartner", &MessageProbe::InfectPartner)
        .Method("ChangeSpriteColor", &MessageProbe::ChangeSpriteColor);
}
