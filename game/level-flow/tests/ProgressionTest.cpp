/*
 * Checks how the progression manager turns the application's current level id into a scene record
 * and a level number. The application holds the configured ids and the position in them, while the
 * manager holds the records and a map from id to record. A shared rig wires the two together in a
 * test world, and the table test walks each configured list to its end, comparing text snapshots.
 * The last test does without the rig, because the rig supplies both the list and the application.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/records/GameSceneInfo.h"

namespace {

using ::testing::ElementsAreArray;

GameSceneInfo Record(const std::string& scene, const std::string& id) {
    return GameSceneInfo{scene, id};
}

// A level application and a progression over the given records, with "Soon" as the
// coming-soon scene.
struct Progression {
    explicit Progression(GameSceneProgression::List records) {
        Engine::World& world = test.GetWorld();
        app = &world.CreateObject("GameApplication").AddComponent<GameApplication>();
        list->miniGames = std::move(records);
        Engine::SceneObject& object = world.CreateObject("Progression");
        object.SetActive(false);  // fields first: the map is built when the component is created
        manager = &object.AddComponent<ProgressionManager>();
        manager->baseProgression = list;
        manager->comingSoonScene = Record("Soon", "coming soon");
        object.SetActive(true);
    }
    // Joins scene, id and level number into one string, such as "Quiz/L2 #1", so that a mismatch
    // in any of the three shows up in a single comparison.
    std::string Current() const {
        const auto record = manager->GetCurrentPlayerProgressionSceneInfo();
        return record.SceneName() + "/" + record.SceneId() + " #" +
               std::to_string(manager->GetCurrentLevelIndex());
    }

    // Declared first and so destroyed last: the raw pointers below refer to components that live
    // in this world.
    Engine::Testing::TestWorld test;
    // Shared with the manager, so a test can compare its address or edit it after the map is
    // built.
    std::shared_ptr<GameSceneProgression> list = std::make_shared<GameSceneProgression>();
    GameApplication* app = nullptr;
    ProgressionManager* manager = nullptr;
};

TEST(ProgressionManagerTest, LooksTheCurrentLevelUpByIdWithTheComingSoonSceneForUnknownIdsAndTheEnd) {
    const struct {
        std::vector<std::string> configured;
        std::vector<std::string> expected;  // the record and level number, then after each advance
    } cases[] = {
        // Two ids on one scene: each load gets the record of its own id.
        {{"L2", "L1"}, {"Quiz/L2 #1", "Quiz/L1 #2", "Soon/coming soon #2"}},
        // A duplicate id: the first record wins.
        {{"L1"}, {"Quiz/L1 #1", "Soon/coming soon #1"}},
        // An id no record carries: coming soon, with that level's number; the position is kept.
        {{"Nope", "L3"}, {"Soon/coming soon #1", "Tap/L3 #2", "Soon/coming soon #2"}},
        {{}, {"Soon/coming soon #0"}},
    };
    for (const auto& c : cases) {
        Progression progression(
            {Record("Quiz", "L1"), Record("Quiz", "L2"), Record("Other", "L1"), Record("Tap", "L3")});
        progression.app->GenerateLevelList(c.configured);
        std::vector<std::string> seen = {progression.Current()};
        EXPECT_EQ(progression.Current(), seen.front()) << "looking up changes nothing";
        // For {"L2", "L1"} two advances reach the end, giving three entries; the number stays at 2
        // there because it does not go past the count of configured levels. An empty list is at
        // its end from the start, so the loop is skipped and the one entry has number 0.
        while (!progression.app->IsAtEndLevel()) {
            progression.manager->AdvanceProgress();
            seen.push_back(progression.Current());
        }
        EXPECT_THAT(seen, ElementsAreArray(c.expected)) << c.configured.size() << " configured";
        EXPECT_TRUE(progression.test.Errors().empty());
    }
}

TEST(ProgressionManagerTest, TheMapIsBuiltOnceOverTheListItself) {
    Progression progression({Record("Quiz", "L1"), Record("Other", "L1"), Record("Tap", "L3")});
    // Comparing addresses proves that the manager hands out the list's own vector and not an equal
    // copy.
    EXPECT_EQ(&progression.manager->CurrentProgression(), &progression.list->miniGames);
    // Three records but two distinct ids: the second "L1" adds no entry and does not replace
    // "Quiz".
    EXPECT_EQ(progression.manager->SceneNameMap().size(), 2u);
    EXPECT_EQ(progression.manager->SceneNameMap().at("L1").sceneName, "Quiz");

    progression.list->miniGames.push_back(Record("Late", "L9"));  // edits after creation go unseen
    progression.app->GenerateLevelList({"L9"});
    EXPECT_EQ(progression.Current(), "Soon/coming soon #1");
    EXPECT_TRUE(progression.test.Errors().empty());
}

TEST(ProgressionManagerTest, WithoutAListOrAnApplicationEverythingIsComingSoon) {
    Engine::Testing::TestWorld test;
    Engine::SceneObject& object = test.GetWorld().CreateObject("Progression");
    object.SetActive(false);
    // baseProgression stays unset, so activating the object below logs the missing list.
    auto& manager = object.AddComponent<ProgressionManager>();
    manager.comingSoonScene = Record("Soon", "coming soon");
    object.SetActive(true);
    EXPECT_TRUE(test.Logged("ProgressionManager has no scene-record list"));
    EXPECT_TRUE(manager.CurrentProgression().empty());

    EXPECT_EQ(manager.GetCurrentPlayerProgressionSceneInfo().sceneName, "Soon");
    EXPECT_EQ(manager.GetCurrentLevelIndex(), 0);
    manager.AdvanceProgress();
    EXPECT_TRUE(test.Logged("there is no GameApplication to advance"));
}

}  // namespace
