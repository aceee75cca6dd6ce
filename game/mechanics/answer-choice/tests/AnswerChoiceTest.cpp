/*
 * Plays the three mechanics through simulated taps and hand-made submissions, and compares what
 * happened with a journal of strings. The level's events and, in some tests, the answers' own
 * actions write to that one journal, so an expectation checks the order of effects as well as
 * their presence. The tests fill in the lists first, then let the world step so that the managers
 * subscribe, and only then act.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/level-flow/answers/PuzzleAnswer.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/level-flow/answers/TappedPuzzleAnswer.h"
#include "game/mechanics/answer-choice/MultipleChoiceManager.h"
#include "game/mechanics/answer-choice/MultipleChoiceObject.h"
#include "game/mechanics/answer-choice/SequenceDisplay.h"
#include "game/mechanics/answer-choice/SequencePuzzleManager.h"
#include "game/mechanics/answer-choice/WouldYouRatherManager.h"
#include "game/testing/MechanicFixture.h"

namespace {

using InGame::MultipleChoice::MultipleChoiceManager;
using InGame::MultipleChoice::MultipleChoiceObject;
using InGame::SequencePuzzle::SequenceDisplay;
using InGame::SequencePuzzle::SequencePuzzleManager;
using InGame::WYR::WouldYouRatherManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the level manager's four events.
using LevelTest = GameTesting::MechanicTest;

// Two right answers at the top, two wrong ones at the bottom.
class MultipleChoiceTest : public LevelTest {
protected:
    MultipleChoiceTest() {
        // Created inactive so that its lists are in place when it is created, as a scene sets them.
        level = &world.CreateObject("Level");
        level->SetActive(false);
        manager = &level->AddComponent<MultipleChoiceManager>();
        // Kept as raw pointers besides the manager's lists, because the manager erases found
        // answers from its own list while the tests still need to inspect them.
        right = {&Answer("Right 1", {-2, 2, 0}), &Answer("Right 2", {2, 2, 0})};
        wrong = {&Answer("Wrong 1", {-2, -2, 0}), &Answer("Wrong 2", {2, -2, 0})};
        manager->rightAnswers = {right[0], right[1]};
        manager->wrongAnswers = {wrong[0], wrong[1]};
        Watch(*manager);
    }
    MultipleChoiceObject& Answer(const std::string& name, Engine::Vector3 at) {
        Engine::SceneObject& object = Box(name, at);
        auto& answer = object.AddComponent<MultipleChoiceObject>();
        // Gives the answer an animator, so that the tests can see which trigger its verdict set.
        answer.answerAnimator = AnswerAnimator(object);
        answer.Interactable = false;  // the manager makes its answers live
        return answer;
    }
    void Start() {
        // Anything a test wants to change on the manager or its answers, such as canLose, is set
        // before this.
        level->SetActive(true);
        test.Step();
    }
    static bool Fired(const MultipleChoiceObject& answer, const std::string& trigger) {
        // Dereferences the handle without a check, so it is only for answers built by Answer,
        // which sets the animator.
        return answer.answerAnimator->IsTriggerSet(trigger);
    }

    Engine::SceneObject* level = nullptr;
    MultipleChoiceManager* manager = nullptr;
    std::vector<MultipleChoiceObject*> right;
    std::vector<MultipleChoiceObject*> wrong;
};

TEST_F(MultipleChoiceTest, AWrongTapLosesTheLevelAndEveryAnswerStopsReacting) {
    Start();
    // One for each entry of rightAnswers when the manager was created.
    EXPECT_EQ(manager->TargetProgress, 2);
    Tap(wrong[0]->Object());
    EXPECT_THAT(journal, ElementsAre("wrong", "failed"));
    EXPECT_TRUE(Fired(*wrong[0], "wrong"));
    EXPECT_TRUE(EffectPlaying(sounds->wrongClips));
    // A right answer after the loss: were it still heard, a progress entry would be added to the
    // journal.
    Tap(right[0]->Object());
    EXPECT_THAT(journal, ElementsAre("wrong", "failed"));
    for (const MultipleChoiceObject* answer : {right[0], right[1], wrong[0], wrong[1]}) {
        EXPECT_FALSE(answer->Interactable);
    }
}

// Follows one level from a harmless mistake to the win, and pins down that completion is announced
// before the last progress value.
TEST_F(MultipleChoiceTest,
       WhenItCannotBeLostAWrongTapOnlyCountsAndTheLastRightOneWinsBeforeTheFinalProgress) {
    manager->canLose = false;
    Start();
    Tap(wrong[1]->Object());
    EXPECT_TRUE(Fired(*wrong[1], "wrong"));
    EXPECT_TRUE(EffectPlaying(sounds->wrongClips));
    // Lose returned early, so the level is still running and the next taps count.
    EXPECT_FALSE(manager->finished);
    Tap(right[1]->Object());
    EXPECT_TRUE(Fired(*right[1], "right"));
    EXPECT_TRUE(EffectPlaying(sounds->correctClips));
    EXPECT_FALSE(right[1]->Interactable);
    Tap(right[1]->Object());  // no longer tappable
    Tap(right[0]->Object());
    // The second tap on the same answer adds nothing between 1.0 and the completion. The last tap
    // empties the list, so Win runs before 2 - 0 = 2 is reported.
    EXPECT_THAT(journal, ElementsAre("wrong", "progress 1.0", "completed", "progress 2.0"));
    EXPECT_FLOAT_EQ(manager->Progress(), static_cast<float>(manager->TargetProgress));
    EXPECT_THAT(manager->rightAnswers, IsEmpty());
}

// Shows that the verdict depends on what is left in rightAnswers, not on what the answer was when
// play began.
TEST_F(MultipleChoiceTest, ARightAnswerLeftTappableCountsAsWrongTheSecondTime) {
    // Keeps the answer tappable after its right verdict; otherwise the second tap would not get
    // through to the manager.
    right[0]->deactivateOnRightAnswer = false;
    Start();
    Tap(right[0]->Object());
    EXPECT_TRUE(right[0]->Interactable);
    Tap(right[0]->Object());
    // The first tap erases the answer and reports 2 - 1 = 1. The second no longer finds it, and as
    // canLose is true by default the level is lost.
    EXPECT_THAT(journal, ElementsAre("progress 1.0", "wrong", "failed"));
    EXPECT_TRUE(Fired(*right[0], "wrong"));
}

// An answer submitted by hand, as any puzzle answer would submit itself.
class PlainAnswer final : public PuzzleAnswer {};

class SequencePuzzleTest : public LevelTest {
protected:
    SequencePuzzleTest() {
        // Needs no inactive object, unlike the multiple-choice level: this manager reads its lists
        // in OnStart, which runs once the test steps the world.
        manager = &world.CreateObject("Level").AddComponent<SequencePuzzleManager>();
        for (const char* name : {"a", "b", "c"}) {
            auto& answer = world.CreateObject(name).AddComponent<PlainAnswer>();
            // Records the answer's own feedback next to the level's events, so the journal shows
            // which comes first. The captured name points to a string literal and stays valid.
            answer.onCorrectActions.AddListener(
                [this, name] { journal.push_back(std::string("right ") + name); });
            answer.onIncorrectActions.AddListener(
                [this, name] { journal.push_back(std::string("wrong ") + name); });
            answers.push_back(&answer);
        }
        // Notes the announced position, which is the index before it is advanced.
        manager->OnRightAnswerSubmitted.Subscribe(
            [this](std::int32_t index) { journal.push_back("index " + std::to_string(index)); });
        Watch(*manager);
    }

    SequencePuzzleManager* manager = nullptr;
    std::vector<PlainAnswer*> answers;
};

TEST_F(SequencePuzzleTest, AnswersListedTwiceAreHeardOnceAndTheWrongListWins) {
    PlainAnswer& a = *answers[0];
    PlainAnswer& b = *answers[1];
    // a fills two positions, and b is in the sequence and among the wrong answers at once.
    manager->sequencedAnswers = {&a, &a, &b};
    manager->wrongAnswers = {&b, answers[2]};
    test.Step();
    EXPECT_EQ(manager->TargetProgress, 3);
    // Seven entries would be wrong here: the five listed ones, a, a, b, b and the third answer,
    // reduce to three.
    EXPECT_EQ(manager->distinctAnswers.size(), 3u);

    a.SubmitAnswer(true);
    EXPECT_EQ(manager->currentAnswerIndex, 1);
    // Drops the entries of the first submission so that the next expectation covers b alone.
    journal.clear();
    b.SubmitAnswer(true);
    // Its own progress report first (the next expected entry is a, complete): then it is judged.
    EXPECT_THAT(journal, ElementsAre("progress 2.0", "wrong b", "wrong"));
    EXPECT_TRUE(EffectPlaying(sounds->wrongClips));
    EXPECT_FALSE(manager->finished);
}

// Covers the two ways to be wrong in an ordered sequence, then a gradual answer, and checks that
// the pictures follow the right answers only.
TEST_F(SequencePuzzleTest, InOrderTheExpectedAnswerMustBeCompletedAndProgressShowsItsShare) {
    PlainAnswer& a = *answers[0];
    PlainAnswer& b = *answers[1];
    manager->sequencedAnswers = {&a, &b};
    Engine::SceneObject& pictures = world.CreateObject("Pictures");
    auto& display = pictures.AddComponent<SequenceDisplay>();
    display.sequenceManager = *manager;
    for (int i = 0; i < 2; ++i) {
        display.sequenceSprites.emplace_back(
            &world.CreateObject("Picture", &pictures.GetTransform()).AddComponent<Engine::SpriteRenderer>());
    }
    test.Step();
    // Both pictures are hidden by the display's OnStart during the step.
    EXPECT_FALSE(display.sequenceSprites[0]->Enabled());
    EXPECT_FALSE(display.sequenceSprites[1]->Enabled());

    a.SubmitAnswer(false);  // the expected answer, but not completed
    b.SubmitAnswer(true);   // completed, but out of order
    // The incomplete submission of a is judged without a progress entry. That of b reports first,
    // as 0 + a's share of 0, and is then refused for being out of order.
    EXPECT_THAT(journal, ElementsAre("wrong a", "wrong", "progress 0.0", "wrong b", "wrong"));
    journal.clear();
    a.SetNormalizedProgress(0.5f);
    // Reports progress without submitting, so UpdateProgress runs and nothing is judged: 0 + 0.5.
    a.OnProgressUpdated();
    a.SubmitAnswer(true);
    // After the index moves on, the progress takes in b's share (complete since its submission).
    EXPECT_THAT(journal, ElementsAre("progress 0.5", "progress 1.0", "index 0", "progress 2.0", "right a"));
    EXPECT_TRUE(EffectPlaying(sounds->correctClips));
    // Position 0 was announced, so only the first picture appears.
    EXPECT_TRUE(display.sequenceSprites[0]->Enabled());
    EXPECT_FALSE(display.sequenceSprites[1]->Enabled());
    journal.clear();
    b.SubmitAnswer(true);
    // The first 2.0 is index 1 plus b's full share; the second is index 2 with no next answer to
    // add. The win comes last, after the answer's feedback.
    EXPECT_THAT(journal, ElementsAre("progress 2.0", "index 1", "progress 2.0", "right b", "completed"));
    EXPECT_TRUE(display.sequenceSprites[1]->Enabled());
}

TEST_F(SequencePuzzleTest, InAnyOrderTheSameCompletedAnswerAdvancesTwice) {
    manager->sequencedAnswers = {answers[0], answers[1]};
    manager->mustAnswerInOrder = false;
    test.Step();
    answers[1]->SubmitAnswer(true);
    // Completed and not on the wrong list, so it is right again: the index goes from 1 to 2, the
    // size of the sequence, and the level is won.
    answers[1]->SubmitAnswer(true);
    answers[0]->SubmitAnswer(true);  // after the win: not heard any more
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "completed"), 1);
    // Neither submission judged was a's, and the win had unsubscribed the manager by the time a
    // was submitted.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "right a"), 0);
    EXPECT_EQ(manager->currentAnswerIndex, 2);
}

// Losing removes the submission handler but not the progress handler, and the two halves of this
// test check one each.
TEST_F(SequencePuzzleTest, WhenItCanBeLostAWrongAnswerEndsTheJudgingButNotTheProgress) {
    manager->sequencedAnswers = {answers[0], answers[1]};
    manager->canLose = true;
    test.Step();
    // Complete but out of order, as the first answer is expected.
    answers[1]->SubmitAnswer(true);
    EXPECT_THAT(journal, ElementsAre("progress 0.0", "wrong b", "wrong", "failed"));
    journal.clear();
    answers[0]->SubmitAnswer(true);  // its progress still counts; its submission no longer does
    // The index is still 0, so the first answer's full share gives 1.0, with no verdict after it.
    EXPECT_THAT(journal, ElementsAre("progress 1.0"));
}

TEST_F(LevelTest, WouldYouRatherWinsWithTheFirstChoiceAndIgnoresTheRest) {
    auto& manager = world.CreateObject("Level").AddComponent<WouldYouRatherManager>();
    Watch(manager);
    for (const float x : {-2.0f, 2.0f}) {
        Engine::SceneObject& object = Box("Option", {x, 0, 0});
        auto& option = object.AddComponent<TappedPuzzleAnswer>();
        // Links the option to the tappable part on the same object, so that a tap there becomes a
        // submission.
        option.tappableObject = object.AddComponent<TappableObject>();
        // Here left and right are places on the screen, not verdicts; any chosen option gets the
        // correct feedback.
        option.onCorrectActions.AddListener([this, x] { journal.push_back(x < 0 ? "left" : "right"); });
        manager.options.emplace_back(&option);
    }
    // The options have to be listed by now, since the manager subscribes to them when it starts.
    test.Step();
    Tap(manager.options[1]->Object());
    EXPECT_TRUE(EffectPlaying(sounds->correctClips));
    Tap(manager.options[0]->Object());
    // Taps the winning option once more: it was unsubscribed along with the other, so it cannot
    // win a second time.
    Tap(manager.options[1]->Object());
    EXPECT_THAT(journal, ElementsAre("right", "completed"));
    EXPECT_THAT(test.Errors(), IsEmpty());
}

}  // namespace
