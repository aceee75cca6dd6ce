/*
 * Checks press and gesture routing through a whole test world: simulated pointer events go in,
 * world steps carry them through Input and PressRouter, and the tests read what the components
 * noted. Each Box carries a listener that writes to one shared journal, so the order of hooks
 * across objects can be compared as a list of strings. Press and Release each report one event for
 * pointer 0 and step once; a test that moves the finger in between reports the move and steps by
 * itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gestures/PressActions.h"
#include "engine/gestures/TouchDrag.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/input/Input.h"
#include "engine/input/PressRouter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiElement.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

// Notes the presses its object hears.
class PressListener : public Component {
public:
    // Belongs to the fixture and must be set before a press reaches the object, since the hooks
    // use it unchecked.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnPressBegin() override { journal->push_back(Object().Name() + " begin"); }
    void OnPressEnd() override { journal->push_back(Object().Name() + " end"); }
};

// Notes where its object stands in each OnFrame.
class PositionProbe : public Component {
public:
    // Grows by one entry per OnFrame, so back() is the position seen in the latest frame.
    std::vector<Vector3> seen;

protected:
    void OnFrame() override { seen.push_back(GetTransform().Position()); }
};

class PressRouterTest : public ::testing::Test {
protected:
    PressRouterTest() {
        // The 1920 px height shows 10 units, twice halfHeight, which gives the 192 px per unit
        // that Screen uses, with world (0, 0) at pixel (540, 960).
        Input::Of(world).SetScreenSize({1080, 1920});
        world.CreateObject("Camera").AddComponent<Camera>().halfHeight = 5.0f;  // 1 unit = 192 px
        PressRouter::Of(world);
    }
    SceneObject& Box(const std::string& name, Vector3 position) {
        SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().size = {1, 1};
        object.AddComponent<PressListener>().journal = &journal;
        return object;
    }
    // Screen pixels of a world point (the camera at the origin).
    static Vector2 Screen(float x, float y) { return {540 + x * 192, 960 + y * 192}; }
    void Press(Vector2 at) {
        Input::Of(world).PointerDown(0, at);
        test.Step();
    }
    // Needs the press to have had its own step; a lift reported in the same frame as the press
    // would be held back by Input until the next one.
    void Release(Vector2 at) {
        Input::Of(world).PointerUp(0, at);
        test.Step();
    }

    // Declared before the test world, so it is destroyed after it and the listeners' pointers stay
    // valid while the world goes down.
    std::vector<std::string> journal;
    // Must stay above world, whose initialiser calls into it.
    Testing::TestWorld test;
    World& world = test.GetWorld();
};

TEST_F(PressRouterTest, APressLandsOnTheTopMostColliderAndItsEndGoesToTheSameObject) {
    Box("Back", {0, 0, 5});
    Box("Front", {0.2f, 0, -1});
    Box("Elsewhere", {3, 3, 0});
    test.Step();
    // World x 0.1 lies inside both Back, centred at 0, and Front, centred at 0.2; Front wins with
    // the smaller z, -1 against 5.
    Press(Screen(0.1f, 0));
    Release(Screen(3, 3));  // lifted over another collider
    EXPECT_THAT(journal, ElementsAre("Front begin", "Front end"));
}

TEST_F(PressRouterTest, AColliderHearsThePressEvenUnderAButton) {
    Box("Under", {0, 0, 0});
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
    panel.AddComponent<UiElement>().SetSizeDelta({1080, 1920});
    panel.AddComponent<Image>();
    test.Step();
    // The panel covers the whole screen, yet the listener does not ask the UI, so it notes both
    // ends of the press.
    Press(Screen(0, 0));
    Release(Screen(0, 0));
    EXPECT_THAT(journal, ElementsAre("Under begin", "Under end"));
}

TEST_F(PressRouterTest, ASelectableFollowsItsFingerAndADragMovesItsObject) {
    SceneObject& piece = Box("Piece", {0, 0, 0});
    auto& selectable = piece.AddComponent<TouchSelectable>();
    piece.AddComponent<TouchDrag>();
    std::vector<std::string> events;
    selectable.OnSelected.Subscribe([&] { events.push_back("selected"); });
    selectable.OnDeselected.Subscribe([&] { events.push_back("deselected"); });
    test.Step();

    // The piece stands at x 0 and the finger lands at 0.25, so the drag keeps an offset of -0.25;
    // the move to 2.25 then puts the piece at 2, not under the finger's centre.
    Press(Screen(0.25f, 0));
    EXPECT_TRUE(selectable.IsSelected());
    Input::Of(world).PointerMove(0, Screen(2.25f, 1));
    test.Step();
    EXPECT_NEAR(piece.GetTransform().Position().x, 2.0f, 1e-3);
    EXPECT_NEAR(piece.GetTransform().Position().y, 1.0f, 1e-3);
    Release(Screen(2.25f, 1));
    EXPECT_FALSE(selectable.IsSelected());
    EXPECT_THAT(events, ElementsAre("selected", "deselected"));

    Press(Screen(-3, -3));  // a finger elsewhere selects nothing
    EXPECT_FALSE(selectable.IsSelected());
}

TEST_F(PressRouterTest, AFingerPicksUpTheTopMostFreeSelectableEvenUnderAnotherCollider) {
    SceneObject& pouch = Box("Pouch", {0, 0, 0});
    auto& selectable = pouch.AddComponent<TouchSelectable>();
    Box("Ball", {0, 0, 0});  // made later at the same depth: the top-most collider
    test.Step();
    // Ball is hit first but has no TouchSelectable, so the search goes on to Pouch, while the
    // press hooks go to Ball alone.
    Press(Screen(0, 0));
    EXPECT_TRUE(selectable.IsSelected());
    EXPECT_THAT(journal, ElementsAre("Ball begin"));  // the press itself still lands on the top
    Release(Screen(0, 0));

    selectable.SetEnabled(false);  // a disabled one is passed over
    Press(Screen(0, 0));
    EXPECT_FALSE(selectable.IsSelected());
}

TEST_F(PressRouterTest, TheDragHasMovedItsObjectBeforeAnyOnFrameOfTheFrame) {
    SceneObject& piece = Box("Piece", {0, 0, 0});
    // Components before and after the drag on the object, and on another object made earlier.
    auto& before = piece.AddComponent<PositionProbe>();
    piece.AddComponent<TouchSelectable>();
    piece.AddComponent<TouchDrag>();
    auto& after = piece.AddComponent<PositionProbe>();
    test.Step();

    Press(Screen(0, 0));
    // The press at the centre gave a zero offset, so the piece must stand exactly at (1, 2) after
    // this step, and both probes must see it there whatever their place among the components.
    Input::Of(world).PointerMove(0, Screen(1, 2));
    test.Step();
    for (const PositionProbe* probe : {&before, &after}) {
        ASSERT_FALSE(probe->seen.empty());
        EXPECT_NEAR(probe->seen.back().x, 1.0f, 1e-3);
        EXPECT_NEAR(probe->seen.back().y, 2.0f, 1e-3);
    }
    // A second pick-up keeps the new offset between finger and object.
    Release(Screen(1, 2));
    // The piece is at (1, 2) and the finger at (1.5, 2), so the new offset is (-0.5, 0); moving to
    // (0.5, 0) must bring the piece to (0, 0). The old zero offset would leave it at x 0.5.
    Press(Screen(1.5f, 2));
    Input::Of(world).PointerMove(0, Screen(0.5f, 0));
    test.Step();
    EXPECT_NEAR(before.seen.back().x, 0.0f, 1e-3);
    EXPECT_NEAR(before.seen.back().y, 0.0f, 1e-3);
}

TEST_F(PressRouterTest, APressControlRunsItsListsOnPressAndReleaseButNotForAPressOverTheUi) {
    SceneObject& control = Box("Cannon", {0, 0, 0});
    auto& actions = control.AddComponent<PressActions>();
    actions.onPressBegin.AddListener([this] { journal.push_back("hold"); });
    actions.onPressEnd.AddListener([this] { journal.push_back("let go"); });
    test.Step();

    Press(Screen(0, 0));
    EXPECT_TRUE(actions.IsHeld());
    Release(Screen(3, 3));  // lifted elsewhere: still its release
    EXPECT_FALSE(actions.IsHeld());

    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
    panel.AddComponent<UiElement>().SetSizeDelta({1080, 1920});
    panel.AddComponent<Image>();
    test.Step();
    // Over the panel PressActions refuses the press and held_ stays false, so the lift runs no
    // list either; only the listener writes its two entries.
    Press(Screen(0, 0));
    Release(Screen(0, 0));
    canvas.SetActive(false);

    // Switched off while held: let go at once, and the finger's later lift adds nothing.
    Press(Screen(0, 0));
    // Deactivation runs the release list at once. The router skips inactive components at the
    // lift, which is why the expected journal ends with "let go" and has no third "Cannon end".
    control.SetActive(false);
    Release(Screen(0, 0));
    EXPECT_THAT(journal, ElementsAre("Cannon begin", "hold", "Cannon end", "let go", "Cannon begin",
                                     "Cannon end", "Cannon begin", "hold", "let go"));
}

}  // namespace
}  // namespace Engine
