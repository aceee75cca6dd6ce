/*
 * Builds small levels in code, lets the autoplay solver play them with a simulated finger, and
 * checks the verdicts the manager gives. A test calls Level first, which makes the inactive level
 * object and ties the manager's events to the journal. It then places answers with the builder
 * methods, puts them in the manager's lists and calls Play, which activates the level and steps
 * frames until the manager is finished or time runs out. The parameterised suite at the end uses
 * the same builders to put one kind of answer at a time into the middle of a sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/Finger.h"
#include "app/autoplay/LevelSolver.h"
#include "engine/gestures/TouchDrag.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/level-flow/answers/CollisionPuzzleAnswer.h"
#include "game/level-flow/answers/DraggableObject.h"
#include "game/level-flow/answers/DraggablePuzzleAnswer.h"
#include "game/level-flow/answers/FillAnswer.h"
#include "game/level-flow/answers/ScratchablePuzzleAnswer.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/level-flow/answers/TappedPuzzleAnswer.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/mechanics/answer-choice/MultipleChoiceManager.h"
#include "game/mechanics/answer-choice/MultipleChoiceObject.h"
#include "game/mechanics/answer-choice/SequencePuzzleManager.h"
#include "game/mechanics/answer-choice/WouldYouRatherManager.h"
#include "game/meta/InputManager.h"
#include "game/testing/TouchFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using InGame::MultipleChoice::MultipleChoiceManager;
using InGame::MultipleChoice::MultipleChoiceObject;
using InGame::SequencePuzzle::SequencePuzzleManager;
using InGame::WYR::WouldYouRatherManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The layer the collision and fill answers detect. Pieces made on layer 5 are there as ones their
// mask leaves out.
constexpr int kPieceLayer = 3;

// A level built in code, played by its solver through the finger; the journal notes the
// manager's verdicts.
class SolverTest : public GameTesting::TouchTest {
public:
    // The level object starts inactive so that its lists are in place when it is created.
    template <class Manager>
    Manager& Level() {
        level = &world.CreateObject("Level");
        level->SetActive(false);
        auto& manager = level->AddComponent<Manager>();
        manager.audioManager = *sounds;
        // The three events share one journal in the order they fire, so a test that expects
        // exactly "completed" also fails on an extra "wrong" or "failed".
        manager.OnLevelCompleted.Subscribe([this] { journal.push_back("completed"); });
        manager.OnLevelFailed.Subscribe([this] { journal.push_back("failed"); });
        manager.OnWrongAnswer.Subscribe([this] { journal.push_back("wrong"); });
        return manager;
    }
    // Starts the level and its solver, then runs up to `seconds` of frames until it is decided.
    void Play(MiniGameManager& manager, double seconds = 20.0) {
        level->SetActive(true);
        // One step passes between activation and the solver's start, so the solver meets a level
        // that is already running.
        test.Step();
        // A failed assertion leaves only Play, not the test that called it; that test goes on to
        // its own checks, which then find no "completed" in the journal.
        ASSERT_TRUE(Autoplay::LevelSolver::Knows(manager));
        solver = world.StartTask(Autoplay::LevelSolver::Solve(finger, &manager));
        // The limit keeps an unsolvable level from hanging the test: with 20 seconds the loop ends
        // after about 1200 steps, and the journal is left without its "completed".
        for (double t = 0; t < seconds && !manager.finished; t += 1.0 / 60.0) {
            test.Step();
        }
        // Two further steps before the caller's checks, so that a verdict or a finger release
        // coming just after the finish is still seen.
        test.Step(2);
    }

    MultipleChoiceObject& Choice(const std::string& name, Vector3 at) {
        auto& choice = Box(name, at).AddComponent<MultipleChoiceObject>();
        choice.Interactable = false;  // the manager makes its answers live
        return choice;
    }
    // The answer and its tappable part sit on the same box, so a tap on the box is a tap on the
    // answer.
    TappedPuzzleAnswer& Tapped(const std::string& name, Vector3 at) {
        SceneObject& object = Box(name, at);
        auto& answer = object.AddComponent<TappedPuzzleAnswer>();
        answer.tappableObject = object.AddComponent<TappableObject>();
        return answer;
    }
    // A piece the finger can pick up and carry; kinematic, so it stays where it is put.
    SceneObject& Piece(const std::string& name, Vector3 at, int layer = kPieceLayer) {
        SceneObject& piece = Box(name, at, true);
        piece.SetLayer(layer);
        piece.AddComponent<Engine::Body2D>().bodyType = Engine::BodyType::Kinematic;
        piece.AddComponent<Engine::TouchSelectable>();
        piece.AddComponent<Engine::TouchDrag>();
        return piece;
    }
    // The wrong spot lies 3 units below the target and is not given to the answer. For a piece at
    // (-2, 0) with its target at (2, 1), the decoy is at (2, -2).
    DraggablePuzzleAnswer& Draggable(Vector3 at, Vector3 target) {
        SceneObject& home = world.CreateObject("Home");
        home.GetTransform().SetPosition(at);
        Box("Wrong spot", {target.x, target.y - 3, 0});
        SceneObject& spot = Box("Spot", target);
        SceneObject& piece = Piece("Picture", at);
        auto& draggable = piece.AddComponent<DraggableObject>();
        // The anchor is an object of its own, not the piece, so it keeps marking the starting
        // place while the piece is carried away.
        draggable.defaultAnchor = home;
        auto& answer = piece.AddComponent<DraggablePuzzleAnswer>();
        answer.draggable = draggable;
        answer.detector = piece.AddComponent<TriggerDetector>();
        answer.target = spot;
        answer.audioManager = *sounds;
        return answer;
    }
    // The three pieces lie in a row 3 units below the zone. For a zone at (0, 1) the decoy is at
    // (-2, -2), the off-layer piece at (0, -2) and the valid one at (2, -2); only the last is both
    // on the detected layer and in validTargets.
    CollisionPuzzleAnswer& Collision(Vector3 at) {
        SceneObject& zone = Box("Zone", at, true);
        auto& answer = zone.AddComponent<CollisionPuzzleAnswer>();
        answer.detector = zone.AddComponent<TriggerDetector>();
        answer.detectionLayer = Engine::LayerMask::FromLayer(kPieceLayer);
        // A piece on the layer that is not valid, a valid one off the layer, and the one to move.
        Piece("Decoy", {at.x - 2, at.y - 3, 0});
        SceneObject& offLayer = Piece("Off layer", {at.x, at.y - 3, 0}, 5);
        SceneObject& valid = Piece("Valid", {at.x + 2, at.y - 3, 0});
        answer.validTargets = {&offLayer, &valid};
        // This must be the selectable of the valid piece, the one the finger has to carry, because
        // the answer is set to check only while selected. Piece has already added the component,
        // so the lookup finds it.
        answer.touchSelectable = valid.GetComponent<Engine::TouchSelectable>();
        answer.onlyCheckWhenSelected = true;
        return answer;
    }
    // Besides its card the answer needs an input manager, made here on an object of its own, and
    // an animator that the base fixture supplies.
    ScratchablePuzzleAnswer& Scratch(Vector3 at) {
        SceneObject& card = Box("Card", at);
        auto& answer = card.AddComponent<ScratchablePuzzleAnswer>();
        answer.input = world.CreateObject("Input").AddComponent<GameInput::InputManager>();
        answer.answerAnimator = AnswerAnimator(card);
        answer.scratchTarget = 300.0f;
        return answer;
    }
    // There is one usable piece for each of the two zones. For a centre of (0, 1) the zones are at
    // (-1.5, 1) and (1.5, 1), and the pieces wait at (-1, -2) and (1, -2).
    FillAnswer& Fill(Vector3 at) {
        auto& answer = world.CreateObject("Fill").AddComponent<FillAnswer>();
        answer.detectionLayer = Engine::LayerMask::FromLayer(kPieceLayer);
        answer.limitTimeColliding = 1.0f;
        for (const float dx : {-1.5f, 1.5f}) {
            answer.detectors.emplace_back(
                &Box("Zone", {at.x + dx, at.y, 0}, true).AddComponent<TriggerDetector>());
        }
        // Made before the usable pieces, so a solver that took the first piece it found without
        // looking at the layer would pick this one.
        Piece("Off-layer piece", {at.x - 3, at.y - 3, 0}, 5);
        Piece("Piece 1", {at.x - 1, at.y - 3, 0});
        Piece("Piece 2", {at.x + 1, at.y - 3, 0});
        return answer;
    }

    // The base fixture is built before these initialisers run, so Sounds() and world can already
    // be used here.
    Audio::AudioManager* sounds = &Sounds();
    // Null until Level is called. Play uses it without a check, so Level must come first in a
    // test.
    SceneObject* level = nullptr;
    Autoplay::Finger finger{world};
    // Declared after the finger and therefore destroyed before it, as the task it refers to was
    // given that finger.
    Engine::TaskHandle solver;
};

TEST_F(SolverTest, MultipleChoiceTapsEveryRightAnswerAndNoWrongOneEvenWhereTheyOverlap) {
    auto& manager = Level<MultipleChoiceManager>();
    MultipleChoiceObject& first = Choice("Right 1", {-2, 2, 0});
    MultipleChoiceObject& second = Choice("Right 2", {2, 2, 0});
    // Made later, so it lies over the middle of the second right answer.
    MultipleChoiceObject& cover = Choice("Wrong cover", {2.3f, 2, 0});
    // The cover's centre is only 0.3 to the right of the second answer's, so of two equal boxes
    // just a narrow strip at the left edge of the right answer stays free for the tap.
    manager.rightAnswers = {&first, &second};
    manager.wrongAnswers = {&cover, &Choice("Wrong", {0, -2, 0})};
    Play(manager);
    EXPECT_THAT(journal, ElementsAre("completed"));
    // An empty list shows that both right answers were used up, not just that the level ended.
    EXPECT_THAT(manager.rightAnswers, IsEmpty());
    EXPECT_FALSE(finger.IsDown());
}

TEST_F(SolverTest, WouldYouRatherPicksAnOptionThatCanBeTapped) {
    auto& manager = Level<WouldYouRatherManager>();
    TappedPuzzleAnswer& hidden = Tapped("Hidden", {-2, 0, 0});
    hidden.Object().SetActive(false);
    TappedPuzzleAnswer& shown = Tapped("Shown", {2, 0, 0});
    std::vector<std::string> submitted;
    shown.OnAnswerSubmitted.Subscribe([&](PuzzleAnswer&) { submitted.push_back("shown"); });
    // The hidden option comes first, so a solver that simply took the first entry would press
    // where nothing can be tapped and run into the time limit.
    manager.options = {&hidden, &shown};
    Play(manager);
    EXPECT_THAT(journal, ElementsAre("completed"));
    // The level's verdict does not tell which option was chosen; this record does.
    EXPECT_THAT(submitted, ElementsAre("shown"));
}

TEST_F(SolverTest, ATapLandsBesideTheInterfaceThatCoversTheMiddleOfAnAnswer) {
    auto& manager = Level<WouldYouRatherManager>();
    manager.options = {&Tapped("Option", {0, 0, 0})};
    // A bar across the screen's middle, over the middle of the option.
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    SceneObject& bar = world.CreateObject("Bar", &canvas.GetTransform());
    bar.AddComponent<Engine::UiElement>().SetSizeDelta({1080, 100});
    bar.AddComponent<Engine::Image>();
    test.StepSeconds(1.0);  // early in a run, even an ignored press ends in a tap
    Play(manager);
    // The middle of the option is under the bar, so completing the level takes a press above or
    // below it.
    EXPECT_THAT(journal, ElementsAre("completed"));
}

// Each kind of answer, alone as the middle step of a sequence between two tapped answers, with a
// wrong tapped answer beside them that loses the level if touched.
struct AnswerCase {
    const char* name;
    // Called inside the test body: the parameters are created before any fixture exists, and an
    // answer needs the fixture's world to live in.
    std::function<PuzzleAnswer&(SolverTest&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnswerCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const AnswerCase& kind, std::ostream* out) {
    *out << kind.name;
}

class SequenceSolverTest : public SolverTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SequenceSolverTest, PlaysTheSequenceInOrderWithoutAWrongAnswer) {
    auto& manager = Level<SequencePuzzleManager>();
    manager.canLose = true;
    TappedPuzzleAnswer& first = Tapped("First", {-3, 4, 0});
    PuzzleAnswer& middle = GetParam().make(*this);
    TappedPuzzleAnswer& last = Tapped("Last", {3, 4, 0});
    manager.sequencedAnswers = {&first, &middle, &last};
    // Kept below the parts of the middle answers, whose lowest centres are at y = -2, while the
    // first and last answers stand above them at y = 4.
    manager.wrongAnswers = {&Tapped("Wrong", {0, -4, 0})};
    Play(manager);
    EXPECT_THAT(journal, ElementsAre("completed"));
    // The index runs 0, 1, 2 over the three answers, so 3 means that the last step was passed as
    // well.
    EXPECT_EQ(manager.currentAnswerIndex, 3);
    EXPECT_TRUE(middle.Completed);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// The lambdas are not members of the fixture and can call its builders only because those are
// public. A new kind of answer needs a builder there and a case here.
INSTANTIATE_TEST_SUITE_P(EveryKind, SequenceSolverTest,
                         ::testing::Values(AnswerCase{"Tapped",
                                                      [](SolverTest& fixture) -> PuzzleAnswer& {
                                                          // The written return type matters: a deduced one
                                                          // would drop the reference and return a copy instead
                                                          // of the component in the scene.
                                                          return fixture.Tapped("Middle", {0, 0, 0});
                                                      }},
                                           AnswerCase{"Draggable",
                                                      [](SolverTest& fixture) -> PuzzleAnswer& {
                                                          return fixture.Draggable({-2, 0, 0}, {2, 1, 0});
                                                      }},
                                           AnswerCase{"Collision",
                                                      [](SolverTest& fixture) -> PuzzleAnswer& {
                                                          return fixture.Collision({0, 1, 0});
                                                      }},
                                           AnswerCase{"Scratchable",
                                                      [](SolverTest& fixture) -> PuzzleAnswer& {
                                                          return fixture.Scratch({0, 0, 0});
                                                      }},
                                           AnswerCase{"Fill",
                                                      [](SolverTest& fixture) -> PuzzleAnswer& {
                                                          return fixture.Fill({0, 1, 0});
                                                      }}),
                         [](const ::testing::TestParamInfo<AnswerCase>& kind) {
                             // These become part of the test names, so each must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(kind.param.name);
                         });

}  // namespace
