/*
 * Checks which elements a screen point finds and in what order, and which control a tap reaches.
 * Most tests place images around the canvas centre, query UiSystem with RaycastAll or DrawOrder,
 * change something and query again, so they also exercise the reuse of the layout between queries.
 * The table tests build a canvas for each row and destroy it at the row's end, because a leftover
 * image at the centre would still lie under the next row's point.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/tests/UiFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the clicks that UiSystem delivers to it. The override does not call Selectable's version,
// so the count is its only effect.
class ClickCounter : public Selectable {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData& /*eventData*/) override { ++clicks; }
};

// Reference-sized screen: one pixel per canvas unit, the canvas centre at (540, 960).
class UiRaycastTest : public UiFixture {
protected:
    static constexpr Vector2 kCentre{540.0f, 960.0f};
    Canvas& canvas = MakeCanvas();
};

// With half widths of 200 for Back, 150 for Child and 100 for Front, a point 120 units right of
// the centre leaves just the first two.
TEST_F(UiRaycastTest, TopMostFirstLaterSiblingsDeeperChildrenAndHigherCanvases) {
    Canvas& overlay = MakeCanvas("Overlay", 1);
    Image& back = MakeImage("Back", canvas, {}, {400, 400});
    Image& child = MakeImage("Child", back, {}, {300, 300});
    Image& front = MakeImage("Front", canvas, {}, {200, 200});
    Image& top = MakeImage("Top", overlay, {});

    EXPECT_THAT(ui.RaycastAll(kCentre),
                ElementsAre(&top.Element(), &front.Element(), &child.Element(), &back.Element()));
    // The drawing order is the exact reverse of the hits at a point that all the graphics cover.
    EXPECT_THAT(ui.DrawOrder(), ElementsAre(&back, &child, &front, &top));
    // Only the big ones reach this far.
    EXPECT_THAT(ui.RaycastAll(kCentre + Vector2{120, 0}), ElementsAre(&child.Element(), &back.Element()));

    // A plain field write with no notice to the system: the next query compares the sort fields
    // with those of the last walk and orders the canvases anew.
    overlay.sortOrder = -1;
    EXPECT_THAT(ui.DrawingCanvases(), ElementsAre(&overlay, &canvas));
    EXPECT_EQ(ui.RaycastAll(kCentre).back(), &top.Element());
    // Equal orders draw in the order the canvases were first activated.
    overlay.sortOrder = 0;
    // The fixture made its canvas before the test made the overlay, so the fixture's canvas draws
    // first.
    EXPECT_THAT(ui.DrawingCanvases(), ElementsAre(&canvas, &overlay));
}

TEST_F(UiRaycastTest, ANestedCanvasThatOverridesSortingDrawsByItsOwnOrder) {
    Image& panel = MakeImage("Panel", canvas, {}, {400, 400});
    Canvas& popup = panel.Object().AddComponent<Canvas>();
    Image& inside = MakeImage("Inside", panel, {});
    Image& later = MakeImage("Later", canvas, {});
    // Without overrideSorting the nested canvas draws in its place in the tree, before the later
    // sibling.
    EXPECT_THAT(ui.DrawOrder(), ElementsAre(&panel, &inside, &later));
    popup.overrideSorting = true;
    popup.sortOrder = 5;
    // The canvas sits on the panel's own object, so the panel's image moves to order 5 together
    // with its child.
    EXPECT_THAT(ui.DrawOrder(), ElementsAre(&later, &panel, &inside));
    popup.SetEnabled(false);
    // Disabling the nested canvas removes its graphics from the list; they do not go back to the
    // outer canvas's drawing order.
    EXPECT_THAT(ui.DrawOrder(), ElementsAre(&later));
}

TEST_F(UiRaycastTest, WhatDoesNotCatchThePointer) {
    struct Case {
        const char* name;
        std::function<void(Image&)> change;
        bool hit;
    };
    const Case cases[] = {
        {"plain", [](Image&) {}, true},
        {"inactive parent", [](Image& i) { i.GetTransform().Parent()->Object().SetActive(false); }, false},
        {"disabled graphic", [](Image& i) { i.SetEnabled(false); }, false},
        {"not a pointer target", [](Image& i) { i.pointerTarget = false; }, false},
        {"outside its rectangle",
         [](Image& i) {
             // The image is 200 wide, so it now spans 200 to 400 units right of the centre and
             // misses the point.
             i.Element().SetAnchoredPosition({300, 0});
         },
         false},
        {"under a group that refuses the pointer",
         [](Image& i) {
             i.GetTransform().Parent()->Object().AddComponent<UiGroup>().receivesPointer = false;
         },
         false},
        {"under a disabled group that refuses it",
         [](Image& i) {
             // The group still says that it refuses the pointer, but a disabled group has no say.
             UiGroup& group = i.GetTransform().Parent()->Object().AddComponent<UiGroup>();
             group.receivesPointer = false;
             group.SetEnabled(false);
         },
         true},
        {"under a disabled canvas", [](Image& i) { i.DrawingCanvas()->SetEnabled(false); }, false},
        {"scaled to nothing",
         [](Image& i) {
             // The rectangle collapses onto its pivot, which is the very point tested, and must
             // still not count as containing it.
             i.GetTransform().SetLocalScale({0, 0, 1});
         },
         false},
        {"fully transparent", [](Image& i) { i.color.a = 0; }, true},
        {"in a group of opacity 0", [](Image& i) { i.Object().AddComponent<UiGroup>().SetOpacity(0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& own = MakeCanvas(c.name);
        UiElement& holder = MakeElement("Holder", own, {.size = {400, 400}});
        Image& image = MakeImage("Image", holder, {});
        c.change(image);
        const auto hits = ui.RaycastAll(kCentre);
        // Looks for the image anywhere in the list, not just on top, and compares with the
        // expected answer both ways, so a row fails on an unwanted hit as well as on a missing
        // one.
        EXPECT_EQ(std::find(hits.begin(), hits.end(), &image.Element()) != hits.end(), c.hit);
        world.DestroyImmediate(own.Object());
    }
}

// The layout of a query is reused until something it depends on changes: each change made right
// after a query, in the same frame, is seen by the next one.
TEST_F(UiRaycastTest, AChangeRightAfterAQueryIsSeenByTheNextOne) {
    struct Case {
        const char* name;
        std::function<void(Image& image, Canvas& own)> change;
        bool hit;
    };
    const Case cases[] = {
        {"nothing", [](Image&, Canvas&) {}, true},
        {"anchored position written",
         [](Image& i, Canvas&) {
             // Screen and canvas units coincide here: the image spans 440 to 640 across and the
             // point is at 600. Moved by 400, its left edge is at 840.
             i.Element().anchoredPosition = {400, 0};
         },
         false},
        {"size written",
         [](Image& i, Canvas&) {
             // The anchors are a single point, so sizeDelta is the size itself: a width of 100
             // spans 490 to 590 and stops short of 600.
             i.Element().sizeDelta = {100, 100};
         },
         false},
        {"pivot written",
         [](Image& i, Canvas&) {
             // With the pivot on the right edge the image ends at the centre and spans 340 to 540.
             i.Element().pivot = {1, 0.5f};
         },
         false},
        {"anchors written",
         [](Image& i, Canvas&) {
             // The holder's right edge is at 540 + 200 = 740. Anchored there, the image spans 640
             // to 840.
             i.Element().anchorMin = {1, 0.5f};
             i.Element().anchorMax = {1, 0.5f};
         },
         false},
        {"the holder's anchored position written",
         [](Image& i, Canvas&) {
             // The image's own fields stay as they were; it has to be laid out again because its
             // parent's rectangle moved.
             i.GetTransform().Parent()->Object().GetComponent<UiElement>()->anchoredPosition = {400, 0};
         },
         false},
        {"transform moved",
         [](Image& i, Canvas&) {
             // Moves the transform and not the field; the layout must take the move over instead
             // of putting the element back.
             i.GetTransform().SetLocalPosition({400, 0, 0});
         },
         false},
        {"deactivated", [](Image& i, Canvas&) { i.Object().SetActive(false); }, false},
        {"graphic disabled", [](Image& i, Canvas&) { i.SetEnabled(false); }, false},
        {"put below the one under it", [](Image& i, Canvas&) { i.GetTransform().SetSiblingIndex(0); }, false},
        {"the screen resized",
         [this](Image&, Canvas&) {
             // Half the screen at the same reference gives a scale of 0.5. The centre moves to
             // (270, 480) and the image spans 220 to 320 pixels.
             input.SetScreenSize({540, 960});
         },
         false},
        {"the reference resolution written",
         [](Image&, Canvas& own) {
             // The doubled reference halves the scale while the centre stays at 540, so the image
             // is 100 pixels wide and ends at 590.
             own.referenceResolution = {2160, 3840};
         },
         false},
        {"the canvas moved",
         [](Image&, Canvas& own) {
             // A root canvas is placed by the system on each refresh, so a move of its transform
             // is undone before the point is tested and the image is still hit.
             own.GetTransform().SetPosition({0, 0, 0});
         },
         true},
    };
    // Inside the image (200 x 100 at the centre) by 60 units to the right.
    const Vector2 point = kCentre + Vector2{60, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& own = MakeCanvas(c.name);
        UiElement& holder = MakeElement("Holder", own, {.size = {400, 400}});
        MakeImage("Under", holder, {});
        Image& image = MakeImage("Image", holder, {});
        // This query also performs the layout that the change below has to invalidate; without it
        // the next query would lay out from scratch and prove nothing about reuse.
        ASSERT_EQ(ui.RaycastAll(point).front(), &image.Element());
        c.change(image, own);
        const auto hits = ui.RaycastAll(point);
        // The image must be on top, not merely present: in the row that swaps the siblings it is
        // still under the point, but behind the other image.
        EXPECT_EQ(!hits.empty() && hits.front() == &image.Element(), c.hit);
        // Undoes the row that resizes the screen; the coordinates of the following rows count on
        // the full size.
        input.SetScreenSize({1080, 1920});
        world.DestroyImmediate(own.Object());
    }
}

TEST_F(UiRaycastTest, RotatedElementsAreHitInsideTheirOwnRectangle) {
    Image& bar = MakeImage("Bar", canvas, {}, {400, 20});
    // The 400 x 20 bar now stands upright, 20 wide and 400 tall. A point 180 above the centre is
    // inside, and one 180 to the right, which the unrotated bar would contain, is not. ScreenRect
    // gives the upright box around the turned corners.
    bar.GetTransform().SetLocalRotation(90.0f);
    EXPECT_TRUE(bar.Element().ContainsScreenPoint(kCentre + Vector2{0, 180}));
    EXPECT_FALSE(bar.Element().ContainsScreenPoint(kCentre + Vector2{180, 0}));
    ExpectRect(bar.ScreenRect(), {530, 760, 20, 400});
}

TEST_F(UiRaycastTest, ATransparentPanelOnTopCatchesPressesMeantForTheButtonBelow) {
    Image& button = MakeImage("Button", canvas, {});
    ClickCounter& counter = button.Object().AddComponent<ClickCounter>();
    Image& shield = MakeImage("Shield", canvas, {}, {1080, 1920});
    UiGroup& group = shield.Object().AddComponent<UiGroup>();
    group.SetOpacity(0.0f);

    EXPECT_THAT(ui.RaycastAll(kCentre), ElementsAre(&shield.Element(), &button.Element()));
    Tap(kCentre);
    // The press goes to the top-most hit alone. The shield has no selectable, and the press does
    // not fall through to the button, although the button is in the hit list.
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_TRUE(ui.IsPointerOverUi());

    // Refusing the pointer takes the shield out of the hits altogether, which leaves the button on
    // top for the second tap.
    group.receivesPointer = false;
    Tap(kCentre);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(UiRaycastTest, PointerOverUiLooksWhereThePointerIs) {
    MakeImage("Button", canvas, {});
    EXPECT_FALSE(ui.IsPointerOverUi(0));  // no such touch yet
    Press(kCentre);
    EXPECT_TRUE(ui.IsPointerOverUi());
    EXPECT_TRUE(ui.IsPointerOverUi(0));
    EXPECT_FALSE(ui.IsPointerOverUi(7));
    // Moves the same touch without lifting it, to a corner far from the button, which spans 440 to
    // 640 by 910 to 1010.
    Move({10, 10});
    EXPECT_FALSE(ui.IsPointerOverUi());
    EXPECT_THAT(ui.RaycastAll({10, 10}), IsEmpty());
    // A label is a pointer target too.
    MakeElement("Corner", canvas, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}})
        .Object()
        .AddComponent<TextLabel>();
    // The pointer has not moved since; the label, anchored and pivoted at the lower left corner,
    // now covers (10, 10), and the query alone notices it.
    EXPECT_TRUE(ui.IsPointerOverUi());
}

}  // namespace
}  // namespace Engine::Testing
