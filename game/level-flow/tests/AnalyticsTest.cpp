/*
 * Checks how level attempts, completions and skips show up in the saved settings, the log and the
 * tracking queue. The first fixture calls the analytics manager directly and reads those three
 * places back. The second loads a boot scene that holds the managers and their installers, then a
 * level scene whose sequences report through analytics steps. The boot scene has to be loaded
 * first, because it creates the application from which the level list is set up and the manager
 * whose counters the tests read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/AnalyticsManager.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/level-flow/installers/BackendInstaller.h"
#include "game/level-flow/installers/ProgressionAndSceneInstaller.h"
#include "game/level-flow/sequencer/AdvanceProgressStep.h"
#include "game/level-flow/sequencer/AnalyticsStep.h"
#include "game/level-flow/sequencer/Sequencer.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace {

using Backend::AnalyticsManager;
using Engine::LogLevel;
using Kavora::SDK::TrackingManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Seq = Quorvel::Sequences::Detail;

// An event as the tracking service queued it.
struct Sent {
    std::string name;
    // In the events expected below the level's name travels in value, while level stays unset.
    std::optional<std::string> value;
    std::optional<std::string> level;
    bool operator==(const Sent&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Sent. A
// failed match then prints, for example, level_attempts_1=A1/(none).
void PrintTo(const Sent& sent, std::ostream* out) {
    *out << sent.name << "=" << sent.value.value_or("(none)") << "/" << sent.level.value_or("(none)");
}

class AnalyticsTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the test world already exists here.
    // GoogleTest constructs a new fixture for each test, so the service is initialised again each
    // time.
    AnalyticsTest() { TrackingManager::Instance()->Initialize(Kavora::GameInfo{}); }

    // Creates the component on first use and returns the same one afterwards. AnalyticsStepTest
    // sets the pointer while building its boot scene, so a call there would not add a second
    // manager.
    AnalyticsManager& Manager() {
        if (manager == nullptr) {
            manager = &world.CreateObject("Analytics").AddComponent<AnalyticsManager>();
        }
        return *manager;
    }
    // The info lines of the log, in order.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const Engine::LogEntry& entry : test.Logs()) {
            // Entries of other levels are left out, so the exact lists in the tests compare the
            // reports alone.
            if (entry.level == LogLevel::Info) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }
    // What the tracking service was handed (nothing is sent: the device has no backend id).
    static std::vector<Sent> Events() {
        std::vector<Sent> events;
        for (const auto& event : TrackingManager::Instance()->Queue()) {
            // An event without a name is kept with an empty one, so it still counts in the exact
            // comparisons.
            events.push_back({event.eventName.value_or(""), event.value, event.level});
        }
        return events;
    }

    Engine::Testing::TestWorld test;
    // Refers into test, which must therefore stay declared before it.
    Engine::World& world = test.GetWorld();
    AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsTest, TriesAreCountedPerLevelAndReportedWithoutChangingThem) {
    AnalyticsManager& analytics = Manager();
    for (int i = 0; i < 3; ++i) {
        analytics.AddLevelTry("L5");
    }
    analytics.SendCompletedLevelEvent("L5");
    // Completing a level does not reset its counter: the skip that follows reports 3 tries again.
    analytics.LevelSkipedEvent("L5");
    analytics.SendCompletedLevelEvent("L9");  // never attempted
    EXPECT_EQ(world.GetSettings().GetInt("tries_L5"), 3);
    EXPECT_EQ(analytics.GetLevelTries("L5"), 3);
    EXPECT_EQ(analytics.GetLevelTries("L9"), 0);
    // Reading or reporting a level that was never tried gives 0 and must not create its key.
    EXPECT_FALSE(world.GetSettings().HasKey("tries_L9"));
    EXPECT_THAT(
        InfoLines(),
        ElementsAre("Level Attempt event: L5", "Level Attempt event: L5", "Level Attempt event: L5",
                    "Level Completed event, tag: L5, tries: 3", "Level Skiped event, tag: L5, tries: 3",
                    "Level Completed event, tag: L9, tries: 0"));

    // A counter kept from earlier runs goes on from its value.
    world.GetSettings().SetInt("tries_L3", 41);
    analytics.AddLevelTry("L3");
    EXPECT_EQ(analytics.GetLevelTries("L3"), 42);
    EXPECT_THAT(Events(), IsEmpty());  // the manager itself sends nothing
    EXPECT_TRUE(test.Errors().empty());
}

// A boot scene with the run's managers and their installers, and a level scene whose start and
// win sequences report through analytics steps that the container hands their managers.
class AnalyticsStepTest : public AnalyticsTest {
protected:
    AnalyticsStepTest() {
        // The builders capture this and fill the fixture's pointers when their scene is loaded, so
        // those pointers are null until then.
        world.RegisterScene("Boot", [this](Engine::World& w) { BuildBoot(w); });
        world.RegisterScene("Level", [this](Engine::World& w) { BuildLevel(w); });
        world.LoadSceneNow("Boot");
        app = GameApplication::Instance();
        // The same seven ids in the same order as in BuildBoot; L7 stands seventh, which the event
        // name level_attempts_7 relies on.
        app->GenerateLevelList({"A1", "B2", "C3", "D4", "E5", "F6", "L7"});
        world.LoadSceneNow("Level");
    }

    void BuildBoot(Engine::World& w) {
        Engine::SceneObject& run = w.CreateObject("Run");
        // This object has to outlive the load of the level scene, since app and manager point at
        // its components and the tests use them afterwards.
        w.KeepAcrossScenes(run);
        run.AddComponent<GameApplication>();
        auto& progression = run.AddComponent<ProgressionManager>();
        progression.baseProgression = std::make_shared<GameSceneProgression>();
        for (const char* id : {"A1", "B2", "C3", "D4", "E5", "F6", "L7"}) {
            // The entries share one scene and differ only in their id, so moving on changes the
            // reported level without needing another scene builder.
            progression.baseProgression->miniGames.push_back(GameSceneInfo{"Level", id});
        }
        progression.comingSoonScene = GameSceneInfo{"Soon", "coming soon"};
        auto& progressionInstaller = run.AddComponent<ProgressionAndSceneInstaller>();
        progressionInstaller.progressionManager = progression;
        progressionInstaller.sceneManager = run.AddComponent<GameSceneManager>();
        manager = &run.AddComponent<AnalyticsManager>();
        // The installer gets the very manager the fixture points at, so the steps and the
        // assertions work on the same counters.
        run.AddComponent<BackendInstaller>().analyticsManager = *manager;
    }

    Seq::AnalyticsStep& Step(Engine::World& w, Seq::AnalyticsEventType type) {
        auto& step = w.CreateObject("Analytics step").AddComponent<Seq::AnalyticsStep>();
        step.eventType = type;
        return step;
    }
    void BuildLevel(Engine::World& w) {
        start = &w.CreateObject("Start").AddComponent<Seq::Sequencer>();
        start->steps = {&Step(w, Seq::AnalyticsEventType::addLevelAttempt)};
        // Misplaced on purpose: the last step comes after the advance.
        win = &w.CreateObject("Win").AddComponent<Seq::Sequencer>();
        win->steps = {&Step(w, Seq::AnalyticsEventType::levelCompleted),
                      &w.CreateObject("Advance").AddComponent<Seq::AdvanceProgressStep>(),
                      &Step(w, Seq::AnalyticsEventType::levelCompleted)};
        // Stands for a kind the step does not know. It belongs to no sequence, so starting the
        // others never runs it.
        odd = &Step(w, static_cast<Seq::AnalyticsEventType>(7));
    }

    GameApplication* app = nullptr;
    Seq::Sequencer* start = nullptr;
    Seq::Sequencer* win = nullptr;
    Seq::AnalyticsStep* odd = nullptr;
};

TEST_F(AnalyticsStepTest, StepsCountTheTryAndSendTheLevelEventsOfTheCurrentLevel) {
    // An attempt on the first level; a win sequence whose second report comes after the advance
    // and so reports the next level.
    start->StartSequence();
    // Runs through in one call, without a frame in between: completed for A1, advance, completed
    // for B2.
    win->StartSequence();
    EXPECT_EQ(manager->GetLevelTries("A1"), 1);
    // The number in an event name is the level's position counted from one, so the advance changes
    // both number and value: 1 with A1, then 2 with B2.
    EXPECT_THAT(Events(), ElementsAre(Sent{"level_attempts_1", "A1", std::nullopt},
                                      Sent{"completed_level_1", "A1", std::nullopt},
                                      Sent{"completed_level_2", "B2", std::nullopt}));
    // B2 shows 0 tries because only the start sequence counts an attempt, and it ran while A1 was
    // current.
    EXPECT_THAT(InfoLines(),
                ElementsAre("Level Attempt event: A1", "Level Completed event, tag: A1, tries: 1",
                            "Level Completed event, tag: B2, tries: 0"));

    // The level at configured position 7, named L7.
    for (int i = 0; i < 5; ++i) {
        app->NextLevel();
    }
    ASSERT_EQ(app->GetLevelName(), "L7");
    start->StartSequence();
    EXPECT_EQ(manager->GetLevelTries("L7"), 1);
    // Only the last event is compared, as the queue still holds the three from above.
    EXPECT_EQ(Events().back(), (Sent{"level_attempts_7", "L7", std::nullopt}));
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(AnalyticsStepTest, AnUnknownKindReportsNothingAndStillEnds) {
    int ended = 0;
    // Subscribed before the start because the step ends inside StartStep; a later subscriber would
    // miss it.
    odd->StepEnded.Subscribe([&ended](Seq::SequenceStep&) { ++ended; });
    odd->StartStep();
    // A sequence moves on when its step reports its end, so an unknown kind that stayed silent
    // would hold up the steps after it.
    EXPECT_EQ(ended, 1);
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_FALSE(world.GetSettings().HasKey("tries_A1"));
}

}  // namespace
