/*
 * Works out an element's rectangle from its parent's and drives its transform to match. Setters
 * and rectangle queries go through `UpdateLayout`, which runs `LayOutIn` from the topmost ancestor
 * down, because each rectangle depends on the one above. `LayOutIn` sends a root canvas to
 * `PlaceRootCanvas`; for other elements it stores the inputs and results that `LaidOutIn` later
 * compares to skip unchanged work. `CornersNow` and `HitsNow` read the cached rectangle without a
 * layout, so the layout must be current before they are called.
 */
#include "engine/ui/UiElement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Below this, a written transform value counts as unchanged (the root canvas's placement goes
// through the parents' inverse and never comes back bit for bit).
constexpr float kTolerance = 1e-4f;

// A NaN is near nothing, so a transform value that became NaN is written again.
bool Near(float a, float b) {
    return std::fabs(a - b) <= kTolerance;
}
bool Near(Vector2 a, Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}
Vector2 Scaled(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The upright box around four corners. For a rotated element it is larger than the rectangle: a
// 100 by 100 square turned by 45 degrees gives about 141 by 141.
Rect Bounds(const std::array<Vector2, 4>& corners) {
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

void UiElement::RegisterType(TypeRegistry& registry) {
    registry.Register<UiElement, Component>("UiElement")
        .Field("anchorMin", &UiElement::anchorMin)
        .Field("anchorMax", &UiElement::anchorMax)
        .Field("anchoredPosition", &UiElement::anchoredPosition)
        .Field("sizeDelta", &UiElement::sizeDelta)
        .Field("pivot", &UiElement::pivot)
        .Method("SetAnchoredPosition", &UiElement::SetAnchoredPosition)
        .Method("SetSizeDelta", &UiElement::SetSizeDelta);
}

UiElement& UiElement::Of(SceneObject& object) {
    if (UiElement* element = object.GetComponent<UiElement>()) {
        return *element;
    }
    return object.AddComponent<UiElement>();
}

void UiElement::OnCreate() {
    // The result is not needed: the call makes sure that a world with an element has its UI
    // system.
    UiSystem::Of(GetWorld());
}

void UiElement::OnActivate() {
    UpdateLayout();
}

void UiElement::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors change before the one layout, so no rectangle is made from a new minimum and an
    // old maximum.
    anchorMin = min;
    anchorMax = max;
    UpdateLayout();
}

void UiElement::SetAnchoredPosition(Vector2 position) {
    // A value that differs from the last laid-out one wins over a move made on the transform in
    // the meantime.
    anchoredPosition = position;
    UpdateLayout();
}

void UiElement::SetSizeDelta(Vector2 size) {
    sizeDelta = size;
    UpdateLayout();
}

void UiElement::SetPivot(Vector2 value) {
    pivot = value;
    UpdateLayout();
}

Vector2 UiElement::AnchoredPosition() {
    // The layout comes first because it may rewrite the field from a moved transform.
    UpdateLayout();
    return anchoredPosition;
}

void UiElement::UpdateLayout() {
    std::vector<SceneObject*> chain;
    for (Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        chain.push_back(&t->Object());
    }
    Rect parentRect{};
    // The chain was gathered from this element upwards, so it is read backwards: a parent's
    // `localRect_` must be current before its child uses it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (UiElement* element = (*it)->GetComponent<UiElement>()) {
            element->LayOutIn(parentRect);
            parentRect = element->localRect_;
        } else {
            // Below an object without an element the anchors span nothing: the size is `sizeDelta`
            // alone and the reference point is the object's origin.
            parentRect = Rect{};
        }
    }
}

void UiElement::LayOutIn(const Rect& parentRect) {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRoot()) {
        // A root canvas follows the screen, so `parentRect` and the anchor fields play no part.
        PlaceRootCanvas(*canvas);
        return;
    }
    if (LaidOutIn(parentRect)) {
        return;
    }
    const Vector2 parentMin{parentRect.x, parentRect.y};
    const Vector2 parentSize{parentRect.width, parentRect.height};
    const Vector2 low = parentMin + Scaled(anchorMin, parentSize);
    const Vector2 high = parentMin + Scaled(anchorMax, parentSize);
    // On one axis: a parent from -400 with width 800, anchors 0 and 1, a `sizeDelta` of -40 and a
    // pivot of 0.5 give low -400, high 400, size 760 and reference 0; the local rectangle then
    // starts at -380.
    const Vector2 size = (high - low) + sizeDelta;
    const Vector2 reference = low + Scaled(high - low, pivot);
    localRect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    // The transform moved since the last layout while the field did not: the move wins.
    if (synced_ && anchoredPosition == writtenAnchored_ && local.XY() != writtenLocal_) {
        // The reverse of the sum below, so the element stays where it was moved: with a reference
        // of 50 and a transform now at 80, the field becomes 30 and the target is 80 again.
        anchoredPosition = local.XY() - reference;
    }
    const Vector2 target = reference + anchoredPosition;
    if (local.XY() != target) {
        // Layout drives x and y; z keeps its value.
        transform.SetLocalPosition({target.x, target.y, local.z});
    }
    // From here on, a local position other than `target` counts as a move of the transform.
    writtenLocal_ = target;
    writtenAnchored_ = anchoredPosition;
    laidParent_ = parentRect;
    laidAnchorMin_ = anchorMin;
    laidAnchorMax_ = anchorMax;
    laidSizeDelta_ = sizeDelta;
    laidPivot_ = pivot;
    synced_ = true;
}

bool UiElement::LaidOutIn(const Rect& parentRect) const {
    // Exact comparisons: the same inputs give the same layout bit for bit (a NaN never matches).
    return synced_ && parentRect == laidParent_ && anchorMin == laidAnchorMin_ &&
           anchorMax == laidAnchorMax_ && sizeDelta == laidSizeDelta_ && pivot == laidPivot_ &&
           anchoredPosition == writtenAnchored_ && GetTransform().LocalPosition().XY() == writtenLocal_;
}

void UiElement::PlaceRootCanvas(const Canvas& canvas) {
    const Vector2 size = canvas.CanvasSize();
    localRect_ = {-size.x / 2, -size.y / 2, size.x, size.y};
    // The anchor fields were not used. Should the element stop being a root, its next layout runs
    // in full and does not take the canvas's position for a move.
    synced_ = false;

    Transform& transform = GetTransform();
    const float scale = canvas.ScaleFactor();
    const Transform* parent = transform.Parent();
    if (!Near(transform.Rotation(), 0.0f)) {
        transform.SetRotation(0.0f);
    }
    const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3{1.0f, 1.0f, 1.0f};
    // Divides out the parents' scale so that the world scale equals the canvas's factor: a factor
    // of 2 under a parent scale of 0.5 needs a local 4. A parent scale of zero cannot be divided
    // out, so the factor is used as it is.
    const Vector3 wanted{parentScale.x != 0.0f ? scale / parentScale.x : scale,
                         parentScale.y != 0.0f ? scale / parentScale.y : scale, transform.LocalScale().z};
    if (!Near(transform.LocalScale().XY(), wanted.XY())) {
        transform.SetLocalScale(wanted);
    }
    // The local rectangle is centred on the origin, so the origin goes to the middle of the
    // screen. With a canvas of 960 by 540, a factor of 2 and a screen of 1920 by 1080, the left
    // edge lands at 960 - 480 * 2 = 0.
    const Vector2 center = canvas.ScreenSize() / 2;
    const Vector3 position = transform.Position();
    if (!Near(position.XY(), center)) {
        transform.SetPosition({center.x, center.y, position.z});
    }
}

Rect UiElement::LocalRect() {
    UpdateLayout();
    return localRect_;
}

Vector2 UiElement::Size() {
    UpdateLayout();
    return {localRect_.width, localRect_.height};
}

std::array<Vector2, 4> UiElement::CornersNow() const {
    const Transform& t = GetTransform();
    const Rect& r = localRect_;
    const auto at = [&t](float x, float y) { return t.TransformPoint({x, y, 0.0f}).XY(); };
    return {at(r.x, r.y), at(r.x, r.YMax()), at(r.XMax(), r.YMax()), at(r.XMax(), r.y)};
}

std::array<Vector2, 4> UiElement::ScreenCorners() {
    UpdateLayout();
    return CornersNow();
}

Rect UiElement::ScreenRect() {
    return Bounds(ScreenCorners());
}

Rect UiElement::CanvasRect() {
    const std::array<Vector2, 4> corners = ScreenCorners();
    const Canvas* canvas = DrawingCanvas();
    if (canvas == nullptr) {
        // Outside any canvas there are no canvas units, so the result stays in screen pixels.
        return Bounds(corners);
    }
    const Canvas& root = canvas->RootCanvas();
    const Transform& space = root.GetTransform();
    const Vector2 half = root.CanvasSize() / 2;
    std::array<Vector2, 4> inCanvas{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The root's own space has its origin in the middle; adding half the size moves it to the
        // bottom-left corner, so (-480, -270) on a 960 by 540 canvas becomes (0, 0).
        inCanvas[i] = space.InverseTransformPoint({corners[i].x, corners[i].y, 0.0f}).XY() + half;
    }
    return Bounds(inCanvas);
}

bool UiElement::HitsNow(Vector2 screen) const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) {
        return false;  // a collapsed element covers nothing
    }
    // The point is brought into the element's space instead of testing screen bounds, so a rotated
    // element is hit only inside its true outline.
    return localRect_.Contains(t.InverseTransformPoint({screen.x, screen.y, 0.0f}).XY());
}

bool UiElement::ContainsScreenPoint(Vector2 screen) {
    UpdateLayout();
    return HitsNow(screen);
}

Vector2 UiElement::LocalToScreen(Vector2 local) {
    UpdateLayout();
    return GetTransform().TransformPoint({local.x, local.y, 0.0f}).XY();
}

Canvas* UiElement::DrawingCanvas() const {
    return Canvas::NearestTo(Object());
}

}  // namespace Engine
