/*
 * Drives a mini-game manager through wins, losses, wrong answers and progress, and compares the
 * events it raises with an expected order. The fixture subscribes to four events and writes a word
 * per event into one shared journal, so order and repetition are both visible. The first outcome
 * sets the finished flag and silences later outcomes, while progress is still announced
 * afterwards. The last test attaches an action-list listener and an animator bridge to the same
 * manager and follows events through to them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/LevelEventsAnimator.h"
#include "game/level-flow/LevelManagerEventListener.h"
#include "game/level-flow/MiniGameManager.h"

namespace {

using ::testing::ElementsAre;

class MiniGameManagerTest : public ::testing::Test {
protected:
    MiniGameManagerTest() : manager(test.GetWorld().CreateObject("Manager").AddComponent<MiniGameManager>()) {
        manager.OnLevelCompleted.Subscribe([this] { journal.push_back("completed"); });
        manager.OnLevelFailed.Subscribe([this] { journal.push_back("failed"); });
        manager.OnWrongAnswer.Subscribe([this] { journal.push_back("wrong"); });
        manager.OnProgressUpdated.Subscribe([this] { journal.push_back("progress"); });
    }

    // Declared before the world, so it is destroyed after it and the subscribed lambdas never
    // outlive the vector they write to.
    std::vector<std::string> journal;
    Engine::Testing::TestWorld test;
    // Bound to a component inside the world, so it must stay below test in this list.
    MiniGameManager& manager;
};

TEST_F(MiniGameManagerTest, TheFirstWinOrLoseDecidesAndProgressIsAlwaysAnnounced) {
    manager.SetProgress(3);
    manager.SetProgress(3);
    manager.Win();
    manager.Lose();
    manager.Win();
    manager.SetProgress(4);
    EXPECT_THAT(journal, ElementsAre("progress", "progress", "completed", "progress"));
    EXPECT_TRUE(manager.finished);
}

TEST_F(MiniGameManagerTest, WrongAnswersDoNotEndTheLevel) {
    manager.DoOnWrong();
    manager.DoOnWrong();
    manager.DoOnWrong();
    EXPECT_THAT(journal, ElementsAre("wrong", "wrong", "wrong"));
    EXPECT_FALSE(manager.finished);
    // The loss is the first outcome here, so the win after it adds nothing and "failed" stays the
    // last entry.
    manager.Lose();
    manager.Win();
    EXPECT_THAT(journal.back(), "failed");
}

TEST_F(MiniGameManagerTest, ListenersForwardToActionListsAndAnimatorTriggers) {
    Engine::World& world = test.GetWorld();
    auto& listener = world.CreateObject("Listener").AddComponent<LevelManagerEventListener>();
    listener.gameManager = manager;
    listener.OnLevelCleared.AddListener([this] { journal.push_back("cleared action"); });
    listener.OnProgressed.AddListener([this] { journal.push_back("progressed action"); });

    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("success").AddTrigger("fail").AddState("Idle");
    Engine::SceneObject& animated = world.CreateObject("Animated");
    auto& animator = animated.AddComponent<Engine::Animator>();
    animator.controller = controller;
    auto& levelAnimator = animated.AddComponent<LevelEventsAnimator>();
    levelAnimator.gameManager = manager;
    levelAnimator.animator = animator;
    auto& withoutAnimator = world.CreateObject("NoAnimator").AddComponent<LevelEventsAnimator>();
    // Its animator field stays unset; the empty error list at the end shows that events reaching
    // it cause no error.
    withoutAnimator.gameManager = manager;
    test.Step();

    manager.SetProgress(1);
    manager.Win();
    // The fixture subscribed before the listener existed, so for each event its own word comes
    // ahead of the listener's action.
    EXPECT_THAT(journal, ElementsAre("progress", "progressed action", "completed", "cleared action"));
    EXPECT_TRUE(animator.IsTriggerSet("success"));
    EXPECT_FALSE(animator.IsTriggerSet("fail"));
    EXPECT_TRUE(test.Errors().empty());
}

}  // namespace
