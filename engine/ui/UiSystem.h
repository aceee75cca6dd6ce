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

    // Lays out every active canvas and updates the selectables' visual states.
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

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(const Canvas& canvas);
    std::vector<Canvas*> LiveCanvases();
    void RefreshTree(SceneObject& object, const Rect& parentRect);
    std::vector<Graphic*> CollectDrawOrder();
    std::vector<UiElement*> Hits(const std::vector<Graphic*>& order, Vector2 screen) const;
    Selectable* HandlerAt(Vector2 screen, Handle<SceneObject>& hit);
    void ForgetInactive();
    PointerEventData MakeEventData(const Touch& touch) const;
    void SetHovered(Selectable* selectable, const PointerEventData& eventData);
    void Press(Selectable* selectable, PointerEventData& eventData);
    void Release(Selectable* selectable, PointerEventData& eventData);

    World* world_;
    std::vector<Handle<Canvas>> canvases_;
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
