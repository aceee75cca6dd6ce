/*
 * Checks how taps, drags, trigger zones and collisions are reported, by simulating touches and
 * physics steps and reading back what the listeners recorded. Most fixtures subscribe to a
 * component's events and append words to a journal, so the tests compare the order of reports as
 * well as their presence. Listeners also note state that matters at the moment of the report,
 * since it may have changed by the time the test looks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gestures/TouchDrag.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider.h"
#include "engine/tween/TweenSystem.h"
#include "game/level-flow/answers/CollisionDetection.h"
#include "game/level-flow/answers/DraggableObject.h"
#include "game/level-flow/answers/TappableObject.h"
#include "game/level-flow/answers/TriggerDetector.h"
#include "game/testing/TouchFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One tappable box whose three events and two action lists each write their own word to the
// journal, which makes the order between events and action lists visible.
class TappableObjectTest : public GameTesting::TouchTest {
protected:
    TappableObjectTest() : tappable(Box("Answer", {1, 1, 0}).AddComponent<TappableObject>()) {
        tappable.OnPressed.Subscribe([this](TappableObject&) { journal.push_back("pressed"); });
        tappable.OnReleased.Subscribe([this](TappableObject&) { journal.push_back("released"); });
        tappable.OnTapped.Subscribe([this](TappableObject&) { journal.push_back("tapped"); });
        tappable.OnPressedEvents.AddListener([this] { journal.push_back("pressed actions"); });
        tappable.OnTappedEvents.AddListener([this] { journal.push_back("tapped actions"); });
        test.Step();
    }
    // Presses the object, keeps holding for `frames` frames of `frameSeconds`, and lets go in the
    // last of them.
    void Hold(int frames, double frameSeconds) {
        const Engine::Vector3 at = tappable.GetTransform().Position();
        Press(at);
        // The new frame length is set after the press, so it governs the time measured from the
        // press stamp.
        test.Clock().SetFrameDelta(frameSeconds);
        // One step fewer than asked, because the release accounts for the last frame: 4 frames of
        // 0.1 s are 3 steps plus the release, 0.4 s in all.
        test.Step(frames - 1);
        Release(at);
    }

    TappableObject& tappable;
};

TEST_F(TappableObjectTest, OnlyAPressStrictlyShorterThanTheTapTimeIsATap) {
    struct Case {
        int frames;
        double frameSeconds;
        bool tapped;
    };
    // Against the default limit of 0.4 s: 3 x 0.13 = 0.39 is a tap, 4 x 0.1 = 0.4 sits on the
    // limit and is not, and 5 x 0.1 = 0.5 is too long.
    for (const Case& c : {Case{3, 0.13, true}, Case{4, 0.1, false}, Case{5, 0.1, false}}) {
        SCOPED_TRACE(c.frames * c.frameSeconds);
        // Cleared per case, otherwise the reports of the earlier holds would be compared too.
        journal.clear();
        Hold(c.frames, c.frameSeconds);
        std::vector<std::string> expected = {"pressed", "pressed actions", "released"};
        if (c.tapped) {
            // The tap comes after the release report, so its words are appended rather than
            // replacing it.
            expected.insert(expected.end(), {"tapped", "tapped actions"});
        }
        EXPECT_THAT(journal, ElementsAreArray(expected));
        EXPECT_EQ(tappable.tapStartTime, 0.0);
    }
}

TEST_F(TappableObjectTest, ANonInteractableObjectRaisesNothingAndForgetsThePress) {
    Press(tappable.GetTransform().Position());
    // Proves that the press was accepted; without this the final check for 0 could pass on a press
    // that never registered.
    ASSERT_NE(tappable.tapStartTime, 0.0);
    // Switched off between press and release: the release is then not reported, yet it still
    // clears the stamp.
    tappable.SetInteractable(false);
    Release(tappable.GetTransform().Position());
    // A whole tap while switched off must add nothing to the journal, which still holds the first
    // press.
    Tap(tappable.Object());
    EXPECT_THAT(journal, ElementsAre("pressed", "pressed actions"));
    EXPECT_EQ(tappable.tapStartTime, 0.0);
}

TEST_F(TappableObjectTest, APressOverTheInterfaceIsIgnoredButItsReleaseIsReported) {
    test.StepSeconds(1.0);  // past the tap time since the start: a release measured from 0 is long
    Engine::SceneObject& overlay = Overlay();
    Tap(tappable.Object());
    // The press was refused, but the release does not look at the interface and is reported. No
    // stamp was taken, so the hold is measured from 0 and exceeds the limit.
    EXPECT_THAT(journal, ElementsAre("released"));
    // The same tap with the overlay off gives the full sequence, so the overlay alone made the
    // difference.
    overlay.SetActive(false);
    journal.clear();
    Tap(tappable.Object());
    EXPECT_THAT(journal, ElementsAre("pressed", "pressed actions", "released", "tapped", "tapped actions"));
}

// A piece that the finger carries (the gesture drag) between its home and a spot.
class DraggableObjectTest : public GameTesting::TouchTest {
protected:
    DraggableObjectTest() {
        home = &world.CreateObject("Home");
        spot = &world.CreateObject("Spot");
        spot->GetTransform().SetPosition({3, 0, 0});
        Engine::SceneObject& piece = Box("Piece", {0, 0, 0});
        piece.AddComponent<Engine::TouchSelectable>();
        piece.AddComponent<Engine::TouchDrag>();
        draggable = &piece.AddComponent<DraggableObject>();
        draggable->defaultAnchor = home;
        // Both values are taken inside the callback: they show the anchor and whether exactly one
        // tween runs at the moment of release.
        draggable->OnReleased.Subscribe([this](DraggableObject& released) {
            releasedTowards = released.Anchor()->Name();
            glidingWhenReleased = Engine::TweenSystem::Of(world).RunningCount() == 1;
        });
        test.Step();
    }
    Engine::Vector3 Position() const { return draggable->GetTransform().Position(); }

    Engine::SceneObject* home = nullptr;
    Engine::SceneObject* spot = nullptr;
    DraggableObject* draggable = nullptr;
    std::string releasedTowards;
    bool glidingWhenReleased = false;
};

TEST_F(DraggableObjectTest, TheAnchorFallsBackToTheDefaultAndResettingItGlidesHomeOnlyWhenNotDragged) {
    EXPECT_EQ(draggable->Anchor(), home);
    draggable->SetAnchor(spot);
    EXPECT_EQ(draggable->Anchor(), spot);
    // Moved away by hand, so a return to the origin can only come from resetting the anchor.
    draggable->GetTransform().SetPosition({1, 2, 0});
    draggable->ResetAnchor();
    EXPECT_EQ(draggable->Anchor(), home);
    // Long enough for the glide to end before the position is read.
    test.StepSeconds(0.6);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4);
    EXPECT_NEAR(Position().y, 0.0f, 1e-4);

    Press(Position());
    EXPECT_TRUE(draggable->BeingDragged);
    Move({2, 1, 0});
    draggable->SetAnchor(spot);  // what a listener does while the piece is held over a spot
    // Dropped at (2, 1) while the anchor is at (3, 0), so ending at x = 3 shows that the glide
    // follows the anchor, not the drop point.
    Release({2, 1, 0});
    EXPECT_EQ(releasedTowards, "Spot");
    EXPECT_TRUE(glidingWhenReleased);
    test.StepSeconds(0.6);
    EXPECT_NEAR(Position().x, 3.0f, 1e-4);

    // Still "being dragged" after the first pick-up: the anchor changes, the piece stays.
    draggable->ResetAnchor();
    EXPECT_EQ(draggable->Anchor(), home);
    test.StepSeconds(0.6);
    EXPECT_NEAR(Position().x, 3.0f, 1e-4);

    Press(Position());
    // Picking the piece up and letting go on the spot is enough to send it to the anchor that was
    // reset earlier.
    Release(Position());
    EXPECT_EQ(releasedTowards, "Home");
    test.StepSeconds(0.6);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// A trigger zone with two kinematic pieces inside from the start; one physics step per frame.
class TriggerDetectorTest : public GameTesting::TouchTest {
protected:
    TriggerDetectorTest() {
        Engine::SceneObject& zone = Box("Zone", {0, 0, 0}, true);
        // A 4 x 4 zone around the origin spans -2 to 2, so pieces at x = -1 and 1 with a radius of
        // 0.25 lie wholly inside.
        zone.GetComponent<Engine::BoxCollider>()->size = {4, 4};
        detector = &zone.AddComponent<TriggerDetector>();
        first = &Piece("First", {-1, 0, 0});
        second = &Piece("Second", {1, 0, 0});
        detector->OnTriggerEntered.Subscribe([this](TriggerDetector&, Engine::Collider& other) {
            journal.push_back("enter " + other.Object().Name());
        });
        detector->OnTriggerStayed.Subscribe([this](TriggerDetector& zoneSeen, Engine::Collider& other) {
            // The suffix records the detector's flag as this listener sees it, before the detector
            // updates it.
            journal.push_back("stay " + other.Object().Name() + (zoneSeen.colliding ? " colliding" : ""));
        });
        detector->OnTriggerExited.Subscribe([this](TriggerDetector& zoneSeen, Engine::Collider& other) {
            journal.push_back("exit " + other.Object().Name() + (zoneSeen.colliding ? " colliding" : ""));
        });
    }
    Engine::SceneObject& Piece(const std::string& name, Engine::Vector3 at) {
        Engine::SceneObject& piece = world.CreateObject(name);
        piece.GetTransform().SetPosition(at);
        piece.AddComponent<Engine::Body2D>().bodyType = Engine::BodyType::Kinematic;
        piece.AddComponent<Engine::CircleCollider>().radius = 0.25f;
        return piece;
    }

    TriggerDetector* detector = nullptr;
    Engine::SceneObject* first = nullptr;
    Engine::SceneObject* second = nullptr;
};

TEST_F(TriggerDetectorTest, ListenersRunBeforeTheStateChangesAndAnyExitClearsIt) {
    test.Step();  // entries
    EXPECT_THAT(journal, ElementsAre("enter First", "enter Second"));
    EXPECT_FALSE(detector->colliding);
    journal.clear();
    test.Step();  // the first stay reports: the first listener still sees "not colliding"
    EXPECT_THAT(journal, ElementsAre("stay First", "stay Second colliding"));
    // Each of the two pieces adds its own 1/60 s in the same step.
    EXPECT_FLOAT_EQ(detector->timeColliding, 2.0f / 60.0f);

    journal.clear();
    first->SetActive(false);  // the contact ends inside this call
    // The exit listener still reads the flag as set, because it is cleared after the event is
    // raised.
    EXPECT_THAT(journal, ElementsAre("exit First colliding"));
    EXPECT_FALSE(detector->colliding);  // although Second is still inside
    EXPECT_EQ(detector->timeColliding, 0.0f);
    test.Step();
    EXPECT_TRUE(detector->colliding);
    // Counted afresh from zero, with Second as the one piece left inside.
    EXPECT_FLOAT_EQ(detector->timeColliding, 1.0f / 60.0f);
}

using CollisionDetectionTest = GameTesting::TouchTest;

TEST_F(CollisionDetectionTest, ACollisionReportsTheTagOfTheOtherObject) {
    Engine::SceneObject& floor = Box("Floor", {0, -3, 0});
    floor.SetTag("Ground");
    Engine::SceneObject& ball = world.CreateObject("Ball");
    // The ball's lowest point starts at -2.45 - 0.5 = -2.95, just above the floor's centre at -3,
    // so no long fall is needed before they meet.
    ball.GetTransform().SetPosition({0, -2.45f, 0});
    ball.AddComponent<Engine::Body2D>();
    ball.AddComponent<Engine::CircleCollider>().radius = 0.5f;
    ball.AddComponent<CollisionDetection>().OnCollided.Subscribe(
        [this](const CollisionInfo& info) { journal.push_back(info.tagCollision); });
    test.Step(3);
    // Three steps but a single entry: lasting contact is not reported again.
    EXPECT_THAT(journal, ElementsAre("Ground"));
}

}  // namespace
