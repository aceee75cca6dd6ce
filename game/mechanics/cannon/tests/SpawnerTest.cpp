// The spawner's firing over time, and the cannon manager that counts the shots and gives up when
// they are gone and a zone is still empty.
//
// Sections:
//   fixture     a spawner of five copies over a floor, zones under it, a journal of its events
//   timelines   holding, letting go and holding again, letting go and holding within one interval
//   cannon      the shots label, the wrong submission with an empty zone, none with full ones

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/mechanics/cannon/CannonManger.h"
#include "game/mechanics/cannon/Spawner.h"
#include "game/testing/TouchFixture.h"

namespace {

using Engine::SceneObject;
using InGame::Spawner;
using ::testing::ElementsAre;

// ---- fixture ----

class SpawnerTest : public GameTesting::TouchTest {
protected:
    SpawnerTest() {
        cannon = &world.CreateObject("Cannon");
        cannon->SetActive(false);
        cannon->GetTransform().SetPosition({0, 2, 0});
        bullet = &world.CreateObject("Bullet");
        auto& body = bullet->AddComponent<Engine::Body2D>();
        body.gravityScale = 0.0f;
        auto& shape = bullet->AddComponent<Engine::CircleCollider>();
        shape.radius = 0.1f;
        shape.isTrigger = true;  // the copies pass through each other
    }
    // The manager first, so that it hears the first count.
    void Build(bool withManager) {
        if (withManager) {
            manager = &cannon->AddComponent<CannonManger>();
        }
        spawner = &cannon->AddComponent<Spawner>();
        spawner->template_ = bullet;
        spawner->countCopies = 5;
        spawner->delayBetwenSpawn = 0.1f;
        spawner->initForce = {0, 1};
        spawner->OnShoted.Subscribe([this](std::int32_t left) {
            shoted.push_back(left);
            shotTimes.push_back(world.GetTime().GameTime());
        });
        spawner->OnBulletsLacked.Subscribe([this] { journal.push_back("lacked"); });
    }
    void Begin() {
        cannon->SetActive(true);
        test.Step();
        startTime = world.GetTime().GameTime();
    }
    double Since() const { return world.GetTime().GameTime() - startTime; }

    SceneObject* cannon = nullptr;
    SceneObject* bullet = nullptr;
    Spawner* spawner = nullptr;
    CannonManger* manager = nullptr;
    std::vector<std::int32_t> shoted;
    std::vector<double> shotTimes;
    double startTime = 0;
};

// ---- timelines ----

struct Press {
    double at;
    bool down;
};

struct Timeline {
    const char* name;
    std::vector<Press> presses;
    // When each of the five shots leaves, from the first press.
    std::vector<double> shots;
};

void PrintTo(const Timeline& timeline, std::ostream* out) {
    *out << timeline.name;
}

class SpawnerTimelineTest : public SpawnerTest, public ::testing::WithParamInterface<Timeline> {};

TEST_P(SpawnerTimelineTest, ShotsFollowTheFireControlAndEachCopyLeavesOnceWithTheCountFalling) {
    const Timeline& timeline = GetParam();
    Build(false);
    Begin();
    std::size_t next = 0;
    while (Since() < 1.5) {
        while (next < timeline.presses.size() && timeline.presses[next].at <= Since() + 1e-9) {
            timeline.presses[next++].down ? spawner->Tap() : spawner->EndTap();
        }
        test.Step();
    }
    EXPECT_THAT(shoted, ElementsAre(5, 4, 3, 2, 1, 0));
    EXPECT_THAT(journal, ElementsAre("lacked"));
    ASSERT_EQ(shotTimes.size(), 6u);
    // A wait of 0.1 s ends at the first frame at least that late, so each shot of a hold may come
    // up to a frame later than the one before it plus the interval.
    double late = 0;
    for (std::size_t shot = 0; shot < timeline.shots.size(); ++shot) {
        const double at = shotTimes[shot + 1] - startTime;
        const bool followsTheLast = shot > 0 && timeline.shots[shot] - timeline.shots[shot - 1] < 0.1 + 1e-9;
        late = followsTheLast ? late + 1.0 / 60 : 0.0;
        EXPECT_GE(at, timeline.shots[shot] - 1e-6) << "shot " << shot + 1;
        EXPECT_LE(at, timeline.shots[shot] + late + 1e-6) << "shot " << shot + 1;
    }
    // Each copy was pushed once (a second push would double its speed).
    ASSERT_EQ(spawner->popCorns.size(), 5u);
    for (const auto& copy : spawner->popCorns) {
        EXPECT_TRUE(copy->ActiveSelf());
        EXPECT_NEAR(copy->GetComponent<Engine::Body2D>()->Velocity().y, 1.0f, 1e-4f);
    }
    EXPECT_FALSE(spawner->IsFiring());
}

INSTANTIATE_TEST_SUITE_P(Timelines, SpawnerTimelineTest,
                         ::testing::Values(Timeline{"HeldThroughout", {{0, true}}, {0, 0.1, 0.2, 0.3, 0.4}},
                                           Timeline{"LetGoAfterTwoAndHeldAgain",
                                                    {{0, true}, {0.15, false}, {0.5, true}},
                                                    {0, 0.1, 0.5, 0.6, 0.7}},
                                           // The press comes while the running task waits: it goes on, and no
                                           // second task fires the same copies again.
                                           Timeline{"LetGoAndHeldAgainWithinOneInterval",
                                                    {{0, true}, {0.12, false}, {0.15, true}},
                                                    {0, 0.1, 0.2, 0.3, 0.4}}),
                         [](const ::testing::TestParamInfo<Timeline>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SpawnerTest, CopiesWaitInactiveUnderTheirHolderAndLeaveNearTheSpawner) {
    Build(false);
    Begin();
    EXPECT_THAT(shoted, ElementsAre(5));
    ASSERT_NE(spawner->parent.Get(), nullptr);
    EXPECT_EQ(spawner->parent->Name(), "TranformPopCorn");
    EXPECT_FALSE(bullet->ActiveSelf());
    for (const auto& copy : spawner->popCorns) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->GetTransform().Parent(), &spawner->parent->GetTransform());
    }
    spawner->useRandomInitForce = true;
    spawner->Tap();
    const Engine::Vector3 at = spawner->popCorns[0]->GetTransform().Position();
    EXPECT_LE(std::abs(at.x), 0.3f + 1e-6f);
    EXPECT_EQ(at.y, 2.0f);
    const Engine::Vector2 push = spawner->popCorns[0]->GetComponent<Engine::Body2D>()->Velocity();
    EXPECT_LE(std::abs(push.x), 3.0f);
    EXPECT_GE(push.y, 0.0f);
    EXPECT_LE(push.y, 5.0f);
}

TEST_F(SpawnerTest, AFiringStoppedWithItsObjectDoesNotHoldBackTheNextPress) {
    Build(false);
    Begin();
    spawner->Tap();
    test.StepSeconds(0.05);
    cannon->SetActive(false);  // the task stops with its object, in the middle of its wait
    cannon->SetActive(true);
    EXPECT_FALSE(spawner->IsFiring());
    spawner->Tap();
    test.StepSeconds(0.05);
    EXPECT_THAT(shoted, ElementsAre(5, 4, 3));
}

// ---- cannon ----

class CannonTest : public SpawnerTest {
protected:
    CannonTest() {
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        SceneObject& text = world.CreateObject("Shots", &canvas.GetTransform());
        text.AddComponent<Engine::UiElement>();
        label = &text.AddComponent<Engine::TextLabel>();
        bullet->GetComponent<Engine::Body2D>()->gravityScale = 1.0f;
        bullet->GetComponent<Engine::CircleCollider>()->isTrigger = false;
        Box("Floor", {0, -3, 0}).GetComponent<Engine::BoxCollider>()->size = {8, 1};
        SceneObject& answerObject = world.CreateObject("Zones");
        answerObject.SetActive(false);
        fill = &answerObject.AddComponent<FillAnswer>();
        fill->limitTimeColliding = 1.0f;
        fill->detectionLayer = Engine::LayerMask::kEverything;
        fill->OnAnswerSubmitted.Subscribe(
            [this](PuzzleAnswer& answer) { journal.push_back(answer.Completed ? "right" : "wrong"); });
        Build(true);
        manager->textBullets = label;
        manager->fillAnswer = fill;
        spawner->countCopies = 2;
        spawner->initForce = {0, 0};
    }
    // A zone around the floor under the cannon, where the shots come to rest, or one far away.
    void Zone(float x) {
        SceneObject& zone = Box("Zone", {x, -2.2f, 0}, true);
        zone.GetComponent<Engine::BoxCollider>()->size = {2, 1};
        fill->detectors.emplace_back(&zone.AddComponent<TriggerDetector>());
    }
    void Fire() {
        fill->Object().SetActive(true);
        Begin();
        spawner->Tap();
    }

    Engine::TextLabel* label = nullptr;
    FillAnswer* fill = nullptr;
};

TEST_F(CannonTest, ShotsRunOutWithAZoneEmptyAndTheAnswerIsSubmittedWrongAfterItsTime) {
    Zone(0);
    Zone(3);  // nothing reaches it
    Fire();
    EXPECT_EQ(label->text, "1");
    test.StepSeconds(0.15);
    EXPECT_EQ(label->text, "0");
    test.StepSeconds(0.1);  // the firing ends after the last interval
    EXPECT_THAT(journal, ElementsAre("lacked"));
    const double lacked = world.GetTime().GameTime();
    while (journal.size() < 2 && world.GetTime().GameTime() - lacked < 3) {
        test.Step();
    }
    EXPECT_THAT(journal, ElementsAre("lacked", "wrong"));
    EXPECT_NEAR(world.GetTime().GameTime() - lacked, 1.0, 2.0 / 60);
    test.StepSeconds(3);
    EXPECT_THAT(journal, ElementsAre("lacked", "wrong"));  // once: it stopped listening
}

TEST_F(CannonTest, ShotsRunOutWithTheZonesFullAndOnlyTheFillAnswersOwnTimerSubmits) {
    Zone(0);
    Fire();
    test.StepSeconds(4);
    EXPECT_THAT(journal, ElementsAre("lacked", "right"));
    EXPECT_TRUE(fill->allColliding);
}

TEST_F(CannonTest, TheDelayedLossWaitsWhileGameTimeStands) {
    Zone(3);
    Fire();
    test.StepSeconds(0.3);
    world.GetTime().SetTimeScale(0.0);
    test.StepSeconds(5);
    EXPECT_THAT(journal, ElementsAre("lacked"));
    world.GetTime().SetTimeScale(1.0);
    test.StepSeconds(1.0);
    EXPECT_THAT(journal, ElementsAre("lacked", "wrong"));
}

}  // namespace
