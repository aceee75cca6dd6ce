/*
 * Checks when each kind of puzzle answer submits itself and with which verdict, by tapping,
 * dragging, moving pieces into zones, scratching and waiting out a timer. Each fixture wires its
 * components by hand and calls Watch before any input, so that submissions land in the journal and
 * progress values in a list. Neither is cleared between the stages of a test, so the expectations
 * cover the number of submissions as well as their verdicts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
#include "game/meta/InputManager.h"
#include "game/testing/TouchFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes every submission of the answer as "submitted true|false" and its progress reports.
class AnswerTest : public GameTesting::TouchTest {
protected:
    void Watch(PuzzleAnswer& answer) {
        // Completed is read while the event is being raised, so each entry keeps the verdict of
        // its own submission even if a later one differs.
        answer.OnAnswerSubmitted.Subscribe([this](PuzzleAnswer& submitted) {
            journal.push_back(std::string("submitted ") + (submitted.Completed ? "true" : "false"));
        });
        // Holds the answer by reference, so the answer must outlive the subscription.
        answer.OnProgressed.Subscribe([this, &answer] { progress.push_back(answer.NormalizedProgress()); });
    }
    // A kinematic piece on a layer: it moves only where the test puts it.
    Engine::SceneObject& Piece(const std::string& name, Engine::Vector3 at, int layer = 0) {
        Engine::SceneObject& piece = world.CreateObject(name);
        piece.SetLayer(layer);
        piece.GetTransform().SetPosition(at);
        piece.AddComponent<Engine::Body2D>().bodyType = Engine::BodyType::Kinematic;
        piece.AddComponent<Engine::CircleCollider>().radius = 0.25f;
        return piece;
    }

    std::vector<float> progress;
};

TEST_F(AnswerTest, ATappedAnswerSubmitsRightOnEveryTap) {
    Engine::SceneObject& object = Box("Answer", {0, 0, 0});
    auto& answer = object.AddComponent<TappedPuzzleAnswer>();
    // Assigned before the first step, because the answer reads this link once at start; a link
    // still empty then would leave it without a subscription.
    answer.tappableObject = object.AddComponent<TappableObject>();
    Watch(answer);
    test.Step();
    Tap(object);
    // The second tap shows that an answer already submitted is not locked.
    Tap(object);
    EXPECT_THAT(journal, ElementsAre("submitted true", "submitted true"));
    // Each submission brings one progress report of its own, at full progress.
    EXPECT_THAT(progress, ElementsAre(1.0f, 1.0f));
}

// A piece to carry from where it rests (on the wrong spot, its home elsewhere) to the target.
class DraggableAnswerTest : public AnswerTest {
protected:
    DraggableAnswerTest() {
        sounds = &Sounds();
        home = &world.CreateObject("Home");
        target = &Box("Target", {3, 0, 0});
        wrongSpot = &Box("Wrong spot", {-3, 0, 0});
        // Starts at the same place as the wrong spot, while its anchor is the home object, so the
        // resting overlap and the anchor disagree from the outset.
        Engine::SceneObject& piece = Box("Piece", {-3, 0, 0}, true);
        piece.AddComponent<Engine::Body2D>().bodyType = Engine::BodyType::Kinematic;
        piece.AddComponent<Engine::TouchSelectable>();
        piece.AddComponent<Engine::TouchDrag>();
        draggable = &piece.AddComponent<DraggableObject>();
        draggable->defaultAnchor = home;
        answer = &piece.AddComponent<DraggablePuzzleAnswer>();
        answer->draggable = draggable;
        // The detector sits on the piece and travels with it, so it reports the spots that the
        // piece is carried onto.
        answer->detector = piece.AddComponent<TriggerDetector>();
        answer->target = target;
        answer->candidateTargets = {wrongSpot};
        answer->audioManager = *sounds;
        Watch(*answer);
        // Lets the overlap with the wrong spot be reported before the first pick-up, which the
        // test's opening check depends on.
        test.Step(2);
    }
    void DropAt(Engine::Vector3 at) {
        Drag(draggable->Object(), at);
        test.StepSeconds(0.6);  // the glide to the anchor
    }

    Audio::AudioManager* sounds = nullptr;
    Engine::SceneObject* home = nullptr;
    Engine::SceneObject* target = nullptr;
    Engine::SceneObject* wrongSpot = nullptr;
    DraggableObject* draggable = nullptr;
    DraggablePuzzleAnswer* answer = nullptr;
};

TEST_F(DraggableAnswerTest, DropsOnTheTargetAreRightAndAnyOtherDropIsWrongAndSendsTheAnchorHome) {
    EXPECT_EQ(draggable->Anchor(), home);  // resting on a spot before the first pick-up counts for nothing

    DropAt({3, 0, 0});
    EXPECT_THAT(journal, ElementsAre("submitted true"));
    // The piece rests on the target, so a right drop does not send it home.
    EXPECT_NEAR(draggable->GetTransform().Position().x, 3.0f, 1e-4);

    // No spot lies here, and a drop on nothing still counts as a wrong submission.
    DropAt({0, 0, 0});  // back home, its start spot
    EXPECT_THAT(journal, ElementsAre("submitted true", "submitted false"));
    EXPECT_TRUE(EffectPlaying(sounds->wrongClips));
    EXPECT_EQ(draggable->Anchor(), home);

    DropAt({-3, 0, 0});
    EXPECT_EQ(journal.back(), "submitted false");
    // On a candidate spot the piece keeps that spot as its anchor even though the answer was
    // wrong; it goes home when AnimateWrong is called below.
    EXPECT_EQ(draggable->Anchor(), wrongSpot);
    answer->AnimateWrong();  // the manager's verdict
    EXPECT_EQ(draggable->Anchor(), home);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// A zone that counts arrivals on layer 3; pieces start far away and are put into it.
class CollisionAnswerTest : public AnswerTest {
protected:
    // Takes no step here, so each test can still set the valid targets and the gate before the
    // answer starts.
    CollisionAnswerTest() {
        Engine::SceneObject& zone = Box("Zone", {0, 0, 0}, true);
        answer = &zone.AddComponent<CollisionPuzzleAnswer>();
        answer->detector = zone.AddComponent<TriggerDetector>();
        answer->detectionLayer = Engine::LayerMask::FromLayer(3);
        Watch(*answer);
    }
    void Arrive(Engine::SceneObject& piece) {
        // Puts the piece straight into the zone's centre; the step that follows is what lets the
        // entry be reported.
        piece.GetTransform().SetPosition({0, 0, 0});
        test.Step();
    }

    CollisionPuzzleAnswer* answer = nullptr;
};

TEST_F(CollisionAnswerTest, OnlyArrivalsOnTheLayersCountAndOnlyValidTargetsAreRight) {
    // The pieces start 10 units away, so none is inside the zone before its own arrival.
    Engine::SceneObject& valid = Piece("Valid", {10, 0, 0}, 3);
    Engine::SceneObject& other = Piece("Other", {10, 2, 0}, 3);
    Engine::SceneObject& offLayer = Piece("Off layer", {10, 4, 0}, 5);
    // The off-layer piece is listed as valid too, so its silence below can only come from the
    // layer check.
    answer->validTargets = {&valid, &offLayer};
    test.Step();
    Arrive(offLayer);
    EXPECT_THAT(journal, IsEmpty());
    Arrive(other);
    // Other is still in the zone at this point, and the new arrival is judged on its own.
    Arrive(valid);
    EXPECT_THAT(journal, ElementsAre("submitted false", "submitted true"));
}

TEST_F(CollisionAnswerTest, WithTheSelectionGateOnlyArrivalsWhileTheGateIsHeldCount) {
    Engine::SceneObject& gate = Box("Gate", {-3, 3, 0});
    answer->touchSelectable = gate.AddComponent<Engine::TouchSelectable>();
    answer->onlyCheckWhenSelected = true;
    Engine::SceneObject& early = Piece("Early", {10, 0, 0}, 3);
    Engine::SceneObject& late = Piece("Late", {10, 2, 0}, 3);
    // Both pieces are valid and on the right layer, which leaves the gate as the one difference
    // between them.
    answer->validTargets = {&early, &late};
    test.Step();
    EXPECT_FALSE(answer->Listening());
    Arrive(early);
    EXPECT_THAT(journal, IsEmpty());
    // Pressed without a release, so the gate stays held while Late arrives.
    Press(gate.GetTransform().Position());
    EXPECT_TRUE(answer->Listening());
    Arrive(late);
    // Early is still inside when the gate is pressed, but its arrival is not counted afterwards.
    EXPECT_THAT(journal, ElementsAre("submitted true"));
}

// A card to scratch on a screen 540 pixels wide: each pixel of travel counts as two.
class ScratchAnswerTest : public AnswerTest {
protected:
    ScratchAnswerTest() {
        Engine::Input::Of(world).SetScreenSize({540, 960});
        auto& input = world.CreateObject("Input").AddComponent<GameInput::InputManager>();
        Engine::SceneObject& card = Box("Card", {0, 0, 0});
        answer = &card.AddComponent<ScratchablePuzzleAnswer>();
        answer->input = input;
        answer->answerAnimator = AnswerAnimator(card);
        Watch(*answer);
        // Taken after the screen size is set, so the pixel position belongs to the 540 x 960
        // screen.
        pointer = Screen({0, 0, 0});
        test.Step();
    }
    void MoveBy(float pixels) {
        // The position adds up across calls, since the input takes where the pointer is, not how
        // far it moved.
        pointer.x += pixels;
        Engine::Input::Of(world).PointerMove(0, pointer);
        test.Step();
    }

    ScratchablePuzzleAnswer* answer = nullptr;
    Engine::Vector2 pointer{};
};

TEST_F(ScratchAnswerTest, TravelIsScaledTo1080PixelsAndCompletesOnce) {
    Engine::Input::Of(world).PointerDown(0, pointer);
    test.Step();
    EXPECT_TRUE(answer->scratching);
    MoveBy(1.0f);
    // One pixel on a 540-wide screen counts as 1 x 1080 / 540 = 2.
    EXPECT_FLOAT_EQ(answer->scratchProgress, 2.0f);
    EXPECT_FLOAT_EQ(answer->answerAnimator->GetFloat("scratch"), 1.0f);
    MoveBy(30.0f);
    // Covers both moves, 31 pixels in all, and still holds a single submission.
    EXPECT_THAT(journal, ElementsAre("submitted true"));
    EXPECT_THAT(progress, ElementsAre(1.0f, 1.0f));  // the scratch report, then the submission's
    Engine::Input::Of(world).PointerUp(0, pointer);
    test.Step();
    EXPECT_FALSE(answer->scratching);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(ScratchAnswerTest, APressOverTheInterfaceDoesNotStartScratching) {
    // Must be up before the pointer goes down, as it is the press that gets refused.
    Overlay();
    Engine::Input::Of(world).PointerDown(0, pointer);
    test.Step();
    // Travel after a refused press must add nothing, even though the pointer is still down.
    MoveBy(5.0f);
    EXPECT_FALSE(answer->scratching);
    EXPECT_EQ(answer->scratchProgress, 0.0f);
}

// Two zones, each holding a piece on layer 3 from the start; one physics step per frame.
class FillAnswerTest : public AnswerTest {
protected:
    FillAnswerTest() {
        answer = &world.CreateObject("Fill").AddComponent<FillAnswer>();
        answer->detectionLayer = Engine::LayerMask::FromLayer(3);
        // The zones are centred 4 units apart, each with its own piece at its centre.
        for (const float x : {-2.0f, 2.0f}) {
            Engine::SceneObject& zone = Box("Zone", {x, 0, 0}, true);
            answer->detectors.emplace_back(&zone.AddComponent<TriggerDetector>());
            pieces.push_back(&Piece("Piece", {x, 0, 0}, 3));
        }
        Watch(*answer);
        // A second listener notes the frame of each progress report, so the test can check their
        // timing as well as their values.
        answer->OnProgressed.Subscribe([this] { progressFrames.push_back(world.GetTime().FrameCount()); });
    }

    FillAnswer* answer = nullptr;
    std::vector<Engine::SceneObject*> pieces;
    std::vector<std::int64_t> progressFrames;
};

TEST_F(FillAnswerTest, AllZonesOccupiedStartAThreeSecondTimerThatEmptyingAZoneDoesNotStop) {
    test.Step(2);  // the entries, then each zone's first stay report (before it marks itself)
    EXPECT_FALSE(answer->allColliding);
    test.Step();
    // Stops the test here if the timer never started, as the checks below would mean nothing.
    ASSERT_TRUE(answer->allColliding);
    ASSERT_TRUE(answer->timerTween.IsRunning());
    const std::int64_t started = world.GetTime().FrameCount();

    pieces[0]->SetActive(false);  // one zone empties; the timer goes on
    test.StepSeconds(2.9);
    EXPECT_THAT(journal, IsEmpty());
    // About 2.9 of 3 seconds have passed, a progress near 0.97: close to full, but not there.
    EXPECT_GT(answer->NormalizedProgress(), 0.9f);
    EXPECT_LT(answer->NormalizedProgress(), 1.0f);
    // Brings the wait to about 3.1 s, just past the end of the timer.
    test.StepSeconds(0.2);
    EXPECT_THAT(journal, ElementsAre("submitted true"));
    EXPECT_TRUE(answer->submited);
    EXPECT_FALSE(answer->timerTween.IsRunning());

    // A report on every frame of the timer from the one it started in, the last frame twice (its
    // update, then the submission).
    ASSERT_GE(progressFrames.size(), 2u);
    EXPECT_EQ(progressFrames.front(), started);
    // Stops before the last pair, which shares a frame. For frames 10, 11, 12, 12 it checks 10 to
    // 11 and 11 to 12, and leaves 12 to 12 to the check after the loop.
    for (std::size_t i = 1; i + 1 < progressFrames.size(); ++i) {
        EXPECT_EQ(progressFrames[i], progressFrames[i - 1] + 1);
    }
    EXPECT_EQ(progressFrames.back(), progressFrames[progressFrames.size() - 2]);
    // Three seconds are 180 frames at 60 a second; the tolerance of 1.5 frames accepts 179 to 181.
    EXPECT_NEAR(static_cast<double>(progressFrames.back() - started) / 60.0, 3.0, 1.5 / 60.0);

    pieces[0]->SetActive(true);  // all occupied again: never a second submission
    // Longer than the 3 s timer, so a timer that started again would have had time to submit.
    test.StepSeconds(4.0);
    EXPECT_THAT(journal, ElementsAre("submitted true"));
}

}  // namespace
