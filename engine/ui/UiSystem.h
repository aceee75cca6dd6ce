#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/InputFwd.h"
#include "engine/ui/UiFwd.h"

namespace Engine {

// The UI service: it lays out the canvases, knows their drawing order, ray-casts screen points
// against their elements and, in the input phase (after Input), routes the primary pointer to
// the selectables; it keeps the selected control, which submit actions go to.
//
// Layout: one walk of the canvases' trees lays every element out, updates the selectables'
// states and collects the drawing order and the rectangles that ray-casts test. The walk runs
// only when its result could differ: something in the hierarchy changed (World::StructureVersion),
// the screen size, a canvas's sort fields, or an element's fields or local position; otherwise
// each refresh re-checks those (a flat pass, no walk), re-places the root canvases and re-applies
// the selectables' states. Inside a walk, an element whose inputs did not change is not laid out
// again.
//
// Drawing order: canvases by sort order, then inside each canvas depth first (a parent under
// its children, earlier siblings under later ones). A ray-cast reports the elements under a point
// top-most first; an element counts when its object is active, one of its graphics is enabled
// and a pointer target, its rectangle contains the point, and no enabled group on it or above it
// refuses the pointer. Opacity plays no part.
class UiSystem final : public System {
public:
    static constexpr int kOrder = 200;
    // Clicks on the same control closer than this (unscaled seconds) count as one series.
    static constexpr double kMultiClickSeconds = 0.3;

    explicit UiSystem(World& world);
    static UiSystem& Of(World& world);
    int Order() const override { return kOrder; }
    void ProcessInput() override;

    // Lays out every active canvas (when anything changed) and updates the selectables' visual
    // states.
    void Refresh();
    // The canvases that draw on their own (roots and overriding ones), bottom first.
    std::vector<Canvas*> DrawingCanvases();
    // Every enabled graphic on active objects under drawing canvases, back to front (refreshed
    // first): what a drawer walks.
    std::vector<Graphic*> DrawOrder();
    std::vector<UiElement*> RaycastAll(Vector2 screen);
    // Whether an element is under the primary pointer (where it is or last was).
    bool IsPointerOverUi();
    // Whether an element is under that touch; false when no such touch exists.
    bool IsPointerOverUi(int pointerId);

    Selectable* Selected() const { return selected_.Get(); }
    // Deselects the old control and selects the new one (nullptr: none).
    void SetSelected(Selectable* selectable);
    // Sends a submit action to the selected control; false when there is none or it is not
    // active, enabled and interactable.
    bool Submit();
    Selectable* Hovered() const { return hovered_.Get(); }
    Selectable* Pressed() const { return pressed_.Get(); }

private:
    friend class Canvas;

    // The graphics of one drawing canvas, in drawing order, with the element of each one's object
    // (kept between walks, so that their lists keep their memory).
    struct Batch {
        Canvas* canvas = nullptr;
        std::vector<Graphic*> graphics;
        std::vector<UiElement*> elements;
    };
    // A canvas met in the last walk, with the fields that decide the drawing order and the root's
    // layout as they were then.
    struct LaidCanvas {
        Canvas* canvas;
        int sortOrder;
        bool overrideSorting;
    };
    static constexpr std::size_t kHidden = static_cast<std::size_t>(-1);

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);
    std::vector<Canvas*> LiveCanvases();
    bool LayoutCurrent();
    void LayOut();
    void Walk(SceneObject& object, const Rect& parentRect, std::size_t batch, bool root);
    std::size_t OpenBatch(Canvas& canvas);
    void OrderBatches();
    // Canvases draw by sort order, then in the order they were first activated.
    static bool DrawsBefore(const Canvas& a, const Canvas& b);
    // The elements under a point, top-most first, from the last walk's drawing order.
    std::vector<UiElement*> Hits(Vector2 screen) const;
    UiElement* TopHit(Vector2 screen) const;
    Selectable* HandlerAt(Vector2 screen, Handle<SceneObject>& hit);
    void ForgetInactive();
    PointerEventData MakeEventData(const Touch& touch) const;
    void SetHovered(Selectable* selectable, const PointerEventData& eventData);
    void Press(Selectable* selectable, PointerEventData& eventData);
    void Release(Selectable* selectable, PointerEventData& eventData);

    World* world_;
    std::vector<Handle<Canvas>> canvases_;
    // What the last walk made: valid while LayoutCurrent() holds.
    bool laidOut_ = false;
    std::uint64_t laidVersion_ = 0;
    Vector2 laidScreen_{};
    std::vector<UiElement*> laidElements_;
    std::vector<UiElement*> laidRoots_;
    std::vector<LaidCanvas> laidCanvases_;
    std::vector<Selectable*> laidSelectables_;
    std::vector<Batch> batches_;
    std::size_t batchCount_ = 0;
    std::vector<std::size_t> batchOrder_;
    std::vector<Graphic*> drawOrder_;
    std::vector<UiElement*> drawElements_;
    std::uint64_t nextSequence_ = 1;
    Handle<Selectable> hovered_;
    Handle<Selectable> pressed_;
    Handle<Selectable> selected_;
    Handle<Selectable> lastClicked_;
    Vector2 pressPosition_{};
    double lastClickTime_ = 0.0;
    int clickCount_ = 0;
};

}  // namespace Engine
