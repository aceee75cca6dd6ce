/*
 * Checks how touches become events, visual states, clicks and selection on controls, driven
 * through the fixture's press, move and release helpers. Two recording controls log the callbacks
 * they get, and the tests compare these logs, the current state and the tint of the target
 * graphic. Every touch helper steps the world, so the expectations after it see the finished
 * routing.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/tests/UiFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A control that writes down the events it receives.
class Recording : public Selectable {
public:
    std::vector<std::string> events;
    std::vector<int> clickCounts;

    void OnPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData& eventData) override {
        events.push_back("click");
        clickCounts.push_back(eventData.clickCount);
        pressPosition = eventData.pressPosition;
    }
    void OnSubmitEvent(const SubmitEventData&) override { events.push_back("submit"); }
    void OnSelect(const BaseEventData&) override { events.push_back("select"); }
    void OnDeselect(const BaseEventData&) override { events.push_back("deselect"); }

    // Written only by a click, so it shows which press position the click event carried.
    Vector2 pressPosition{};
};

// Two buttons side by side on a reference-sized screen, and empty space above them.
class SelectableTest : public UiFixture {
protected:
    // The canvas centre is at (540, 960) on the 1080 by 1920 screen. A, 180 wide and shifted by
    // -100, spans x from 350 to 530, and B spans 550 to 730, so the two do not overlap.
    static constexpr Vector2 kOnA{440.0f, 960.0f};
    static constexpr Vector2 kOnB{640.0f, 960.0f};
    static constexpr Vector2 kEmpty{540.0f, 1500.0f};

    Recording& MakeButton(const char* name, Vector2 position) {
        Image& image = MakeImage(name, canvas, position, {180, 100});
        return image.Object().AddComponent<Recording>();
    }
    static Color Tint(const Recording& button) { return button.TargetGraphic()->EffectiveColor(); }

    // Declared before the buttons because MakeButton uses it and members are initialised in order
    // of declaration.
    Canvas& canvas = MakeCanvas();
    Recording& a = MakeButton("A", {-100, 0});
    Recording& b = MakeButton("B", {100, 0});
};

TEST_F(SelectableTest, StatesFollowThePointerAndAClickCallsTheHandlerOnce) {
    EXPECT_EQ(a.CurrentState(), SelectionState::Normal);
    Press(kOnA);
    EXPECT_EQ(a.CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(Tint(a), a.pressedColor);
    EXPECT_THAT(a.events, ElementsAre("enter", "down", "select"));

    Move(kEmpty);
    // The finger is still down but outside, so A shows the selection that its press gave it;
    // moving back in shows Pressed again.
    EXPECT_EQ(a.CurrentState(), SelectionState::Selected);
    EXPECT_EQ(Tint(a), a.selectedColor);
    Move(kOnA + Vector2{10, 0});
    EXPECT_EQ(a.CurrentState(), SelectionState::Pressed);

    a.events.clear();
    Release(kOnA);
    // The exit comes last because a lifted finger stops hovering after the click.
    EXPECT_THAT(a.events, ElementsAre("up", "click", "exit"));
    EXPECT_EQ(a.pressPosition, kOnA);
    EXPECT_EQ(a.CurrentState(), SelectionState::Selected);
    // Further steps without a touch must not repeat the click.
    test.Step(3);
    EXPECT_THAT(a.clickCounts, ElementsAre(1));

    // A press elsewhere clears the selection.
    Tap(kEmpty);
    EXPECT_EQ(a.CurrentState(), SelectionState::Normal);
    EXPECT_EQ(Tint(a), a.normalColor);
    EXPECT_EQ(ui.Selected(), nullptr);
}

TEST_F(SelectableTest, AReleaseAwayFromThePressedControlIsNoClick) {
    Press(kOnA);
    Move(kOnB);
    // Dragged over another control, that one lights up; the pressed one waits.
    EXPECT_EQ(b.CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(Tint(b), b.highlightedColor);
    EXPECT_EQ(a.CurrentState(), SelectionState::Selected);
    Release(kOnB);
    // A's exit comes from the move to B, while the up still goes to A as the pressed control. B
    // gets only the hover events.
    EXPECT_THAT(a.events, ElementsAre("enter", "down", "select", "exit", "up"));
    EXPECT_THAT(b.events, ElementsAre("enter", "exit"));

    Press(kOnA);
    Release(kEmpty);
    EXPECT_THAT(a.clickCounts, IsEmpty());
    EXPECT_THAT(b.clickCounts, IsEmpty());
    EXPECT_EQ(a.CurrentState(), SelectionState::Selected);
}

TEST_F(SelectableTest, PressesOnAChildGraphicReachTheControl) {
    // The caption covers the middle of A and has no selectable of its own, so the hit on it is
    // passed up to the parent control.
    MakeElement("Caption", a, {.size = {100, 40}}).Object().AddComponent<TextLabel>();
    Tap(kOnA);
    EXPECT_THAT(a.clickCounts, ElementsAre(1));
}

TEST_F(SelectableTest, ANonInteractableControlIsDisabledAndIsNeverClickedOrSelected) {
    UiGroup& group = canvas.Object().AddComponent<UiGroup>();
    // The unary plus turns each lambda into a plain function pointer. Both then have the same
    // type, which the initializer list needs.
    const auto disable = {
        +[](Recording& r, UiGroup&) { r.SetInteractable(false); },
        +[](Recording&, UiGroup& g) { g.interactable = false; },
    };
    for (const auto& makeDisabled : disable) {
        makeDisabled(a, group);
        test.Step();
        EXPECT_FALSE(a.IsInteractable());
        EXPECT_EQ(a.CurrentState(), SelectionState::Disabled);
        EXPECT_EQ(Tint(a), a.disabledColor);
        Tap(kOnA);
        EXPECT_THAT(a.clickCounts, IsEmpty());
        EXPECT_EQ(ui.Selected(), nullptr);
        EXPECT_EQ(Tint(a), a.disabledColor);

        // Both flags are restored, so that the second round tests the group alone and not a
        // leftover from the first.
        a.interactable = true;
        group.interactable = true;
        test.Step();
        EXPECT_EQ(a.CurrentState(), SelectionState::Normal);
    }
    // Losing the flag between press and release loses the click too.
    Press(kOnA);
    a.interactable = false;
    // The release checks interactability again, so A gets no click although it was pressed while
    // usable.
    Release(kOnA);
    EXPECT_THAT(a.clickCounts, IsEmpty());
}

TEST_F(SelectableTest, SubmitReachesTheSelectedControl) {
    EXPECT_FALSE(ui.Submit());
    Tap(kOnB);
    EXPECT_EQ(ui.Selected(), &b);
    // Drops the events of the tap, so that only those of the submit and the later deselect are
    // compared.
    b.events.clear();
    EXPECT_TRUE(ui.Submit());
    EXPECT_THAT(b.events, ElementsAre("submit"));
    EXPECT_THAT(a.events, IsEmpty());

    a.Select();
    EXPECT_THAT(b.events, ElementsAre("submit", "deselect"));
    EXPECT_EQ(a.CurrentState(), SelectionState::Selected);
    // A control that turns non-interactable stays selected and merely refuses the submit, which is
    // why turning it back on is enough for the next one to succeed.
    a.SetInteractable(false);
    EXPECT_FALSE(ui.Submit());
    a.SetInteractable(true);
    EXPECT_TRUE(ui.Submit());
    EXPECT_THAT(a.events, ElementsAre("select", "submit"));

    // A control that goes away is no longer selected.
    a.Object().SetActive(false);
    // The step runs the input phase, which drops the inactive control from the selection.
    test.Step();
    EXPECT_EQ(ui.Selected(), nullptr);
    EXPECT_FALSE(ui.Submit());
}

TEST_F(SelectableTest, QuickClicksOnOneControlCountUp) {
    Tap(kOnA);
    Tap(kOnA);
    // Longer than the 0.3 second limit, so A's third click starts again at 1. The tap on B follows
    // at once but counts 1, because a series belongs to one control.
    test.StepSeconds(0.5);
    Tap(kOnA);
    Tap(kOnB);
    EXPECT_THAT(a.clickCounts, ElementsAre(1, 2, 1));
    EXPECT_THAT(b.clickCounts, ElementsAre(1));
}

TEST_F(SelectableTest, TheTintGoesToTheTargetGraphic) {
    TextLabel& caption = MakeElement("Caption", a, {}).Object().AddComponent<TextLabel>();
    a.targetGraphic = &caption;
    // The half-transparent alpha shows that the tint leaves the caption's own alpha at 0.5. The
    // Image on A stays white because it is no longer the target.
    caption.color = {1, 1, 1, 0.5f};
    Press(kOnA);
    EXPECT_EQ(caption.EffectiveColor(), (Color{0.78f, 0.78f, 0.78f, 0.5f}));
    EXPECT_EQ(a.GetComponent<Image>()->EffectiveColor(), Color::White());
    Release(kOnA);
}

}  // namespace
}  // namespace Engine::Testing
