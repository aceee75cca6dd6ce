#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/UiFwd.h"

namespace Engine {

// The rectangle of a UI object, laid out inside its parent's rectangle (the parent object's
// element; a parent without one counts as an empty rectangle at its origin):
// - the anchors are fractions (0..1) of the parent rectangle; equal anchors pin a point, different
//   ones stretch the rectangle with the parent;
// - the size is the anchors' span plus `sizeDelta`;
// - `pivot` is the fraction of the own rectangle that the transform's position stands on;
// - `anchoredPosition` is the pivot's offset from the anchor reference point (the point between
//   the anchors at the pivot's fractions).
// The element drives its transform's local x and y; a move made on the transform (a tween, a
// re-parenting that keeps the world position) is taken back into `anchoredPosition` at the next
// layout. Under a root canvas world positions are screen pixels, so rotation and scale of the
// transforms apply as usual.
//
// The queries below lay out this element and its parents first, so they are current even right
// after a field changed; the UI system also lays out every canvas once per input phase.
class UiElement : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // The element of an object, added when it has none.
    static UiElement& Of(SceneObject& object);

    // Setters that lay the element out at once.
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);
    void SetPivot(Vector2 value);
    // The anchored position, including moves made on the transform since the last layout.
    Vector2 AnchoredPosition();

    // Lays out the chain of parents and this element.
    void UpdateLayout();
    // The rectangle in the element's own units, relative to its pivot.
    Rect LocalRect();
    Vector2 Size();
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> ScreenCorners();
    // The screen-pixel bounds of the corners (the rectangle itself while nothing rotates).
    Rect ScreenRect();
    // The bounds in units of the root canvas, from its bottom-left corner.
    Rect CanvasRect();
    bool ContainsScreenPoint(Vector2 screen);
    // A point of the element's own space (relative to its pivot) in screen pixels.
    Vector2 LocalToScreen(Vector2 local);
    // The nearest enabled canvas on this object or above it; nullptr outside any canvas.
    Canvas* DrawingCanvas() const;

protected:
    void OnCreate() override;
    void OnActivate() override;

private:
    friend class UiSystem;

    // Lays out this element inside `parentRect` (the parent's local rectangle), using the
    // transforms as they stand; the UI system calls it top-down after a pass. Nothing is done
    // when the layout is current for that rectangle.
    void LayOutIn(const Rect& parentRect);
    // Whether the last layout stands: it was made inside `parentRect`, and neither the fields nor
    // the transform's local position changed since.
    bool LaidOutIn(const Rect& parentRect) const;
    bool LayoutCurrent() const { return LaidOutIn(laidParent_); }
    void PlaceRootCanvas(const Canvas& canvas);
    const Rect& CachedLocalRect() const { return localRect_; }
    std::array<Vector2, 4> CornersNow() const;
    bool HitsNow(Vector2 screen) const;

    Rect localRect_{-50.0f, -50.0f, 100.0f, 100.0f};
    Vector2 writtenLocal_{};
    Vector2 writtenAnchored_{};
    // The inputs of the last layout besides the anchored position (writtenAnchored_).
    Rect laidParent_{};
    Vector2 laidAnchorMin_{};
    Vector2 laidAnchorMax_{};
    Vector2 laidSizeDelta_{};
    Vector2 laidPivot_{};
    bool synced_ = false;
};

}  // namespace Engine
