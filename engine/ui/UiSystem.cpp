// The UI of the world's canvases: laid out and put in drawing order, hit by ray-casts, and the
// pointers and the selection routed to its selectables.
//
// Sections:
//   canvases              the live canvases; the layout walk (laying out, the selectables' states,
//                         the drawing order) and the check that its result still stands
//   ray-cast              the elements under a screen point, the selectable that handles it
//   pointer routing       the primary touch as hover, press and release events; inactive ones forgotten
//   selection and submit  the selected selectable, submitting it

#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SubmitEventData.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiGroup.h"

namespace Engine {
namespace {

Handle<SceneObject> ObjectOf(Selectable* selectable) {
    return selectable != nullptr ? Handle<SceneObject>(&selectable->Object()) : Handle<SceneObject>();
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(&world) {
    // Made now rather than on first use, which could fall inside the world's walk of its services.
    Input::Of(world);
}

UiSystem& UiSystem::Of(World& world) {
    return world.SystemOf<UiSystem>();
}

// ---- canvases ----

void UiSystem::AddCanvas(Canvas& canvas) {
    // A canvas keeps its number when it is added again, so ties in the sort order do not change
    // when it is switched off and on.
    if (canvas.sequence_ == 0) {
        canvas.sequence_ = nextSequence_++;
    }
    // A second entry would make `LayOut` walk the same root twice and list its graphics twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.emplace_back(canvas);
    }
    laidOut_ = false;
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    // Handles whose canvas is gone are dropped in the same pass.
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& h) { return h == nullptr || h == &canvas; });
    laidOut_ = false;
}

std::vector<Canvas*> UiSystem::LiveCanvases() {
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return h == nullptr; });
    std::vector<Canvas*> live;
    for (const auto& handle : canvases_) {
        live.push_back(handle.Get());
    }
    return live;
}

// Brings the layout up to date at the lowest cost. `LayoutCurrent` does not look at the
// selectables' states, so they are applied even when the walk is skipped; a full walk applies them
// itself.
void UiSystem::Refresh() {
    if (!LayoutCurrent()) {
        LayOut();
        return;
    }
    for (Selectable* selectable : laidSelectables_) {
        selectable->ApplyState();
    }
}

bool UiSystem::LayoutCurrent() {
    // The cached lists are read only once the structure version matches the one they were made
    // with.
    if (!laidOut_ || laidVersion_ != world_->StructureVersion() ||
        laidScreen_ != Input::Of(*world_).ScreenSize()) {
        return false;
    }
    for (const LaidCanvas& laid : laidCanvases_) {
        // Compared with the copies `Walk` took: a change here calls for other batches or another
        // order.
        if (laid.canvas->sortOrder != laid.sortOrder ||
            laid.canvas->overrideSorting != laid.overrideSorting) {
            return false;
        }
    }
    for (const UiElement* element : laidElements_) {
        // Each element is tested against the parent rectangle it was last laid out in. That is
        // enough, because a parent whose own inputs changed fails its own test.
        if (!element->LayoutCurrent()) {
            return false;
        }
    }
    // A root canvas is placed again as a walk would (its transform may have been moved); its
    // rectangle follows its reference resolution and scale mode.
    for (UiElement* root : laidRoots_) {
        const Rect before = root->CachedLocalRect();
        root->LayOutIn(Rect{});
        // A new root rectangle affects the elements anchored in it, so the whole walk is needed.
        if (root->CachedLocalRect() != before) {
            return false;
        }
    }
    return true;
}

// Rebuilds the cached lists from the root canvases down, then joins the batches into one drawing
// order and records the structure version and screen size that `LayoutCurrent` compares.
void UiSystem::LayOut() {
    laidElements_.clear();
    laidRoots_.clear();
    laidCanvases_.clear();
    laidSelectables_.clear();
    // Only the count is reset: the batches stay in place and `OpenBatch` reuses their memory.
    batchCount_ = 0;
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return h == nullptr; });
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas& canvas = *canvases_[i];
        // Nested canvases are reached through their parents; starting at them too would visit
        // their subtrees twice.
        if (canvas.IsRoot()) {
            Walk(canvas.Object(), Rect{}, OpenBatch(canvas), true);
        }
    }
    OrderBatches();
    laidOut_ = true;
    laidVersion_ = world_->StructureVersion();
    laidScreen_ = Input::Of(*world_).ScreenSize();
}

// Lays out an active subtree, updates its selectables and appends its enabled graphics to the
// batch of the canvas they draw with. A nested canvas that is disabled hides its subtree; one that
// overrides sorting opens a batch of its own.
void UiSystem::Walk(SceneObject& object, const Rect& parentRect, std::size_t batch, bool root) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        laidCanvases_.push_back({canvas, canvas->sortOrder, canvas->overrideSorting});
        // Once hidden, a subtree stays hidden: a nested canvas that overrides sorting opens no
        // batch below a disabled one. Its elements are still laid out and its selectables still
        // updated.
        if (!root && batch != kHidden) {
            if (!canvas->Enabled()) {
                batch = kHidden;
            } else if (canvas->overrideSorting) {
                batch = OpenBatch(*canvas);
            }
        }
    }
    // Stays empty for an object without an element, the same rule as in `UpdateLayout`.
    Rect rect{};
    UiElement* element = object.GetComponent<UiElement>();
    if (element != nullptr) {
        element->LayOutIn(parentRect);
        rect = element->CachedLocalRect();
        (root ? laidRoots_ : laidElements_).push_back(element);
    }
    object.ForEachComponent<Selectable>([this](Selectable& selectable) {
        selectable.ApplyState();
        laidSelectables_.push_back(&selectable);
    });
    if (batch != kHidden) {
        object.ForEachComponent<Graphic>([&](Graphic& graphic) {
            if (graphic.Enabled()) {
                // The two lists grow together, so that one index gives a graphic and its element.
                // The element is null when the object has none, and the ray-casts skip such
                // entries.
                batches_[batch].graphics.push_back(&graphic);
                batches_[batch].elements.push_back(element);
            }
        });
    }
    // Children come after their parent's graphics and so are drawn over them, later siblings over
    // earlier ones.
    for (Transform* child : object.GetTransform().Children()) {
        Walk(child->Object(), rect, batch, false);
    }
}

// Returns an index rather than a reference, because opening a further batch can grow `batches_`
// and move its items.
std::size_t UiSystem::OpenBatch(Canvas& canvas) {
    if (batchCount_ == batches_.size()) {
        batches_.emplace_back();
    }
    Batch& batch = batches_[batchCount_];
    batch.canvas = &canvas;
    batch.graphics.clear();
    batch.elements.clear();
    return batchCount_++;
}

// The batches by sort order (ties: the order their canvases were first activated), then their
// graphics one after the other. An insertion sort: few canvases, and no memory of its own.
void UiSystem::OrderBatches() {
    const auto before = [this](std::size_t a, std::size_t b) {
        return DrawsBefore(*batches_[a].canvas, *batches_[b].canvas);
    };
    batchOrder_.clear();
    for (std::size_t i = 0; i < batchCount_; ++i) {
        std::size_t at = batchOrder_.size();
        batchOrder_.push_back(i);
        // Shifts later batches up until the place for `i` is found. Sort orders 5, 0, 5, with
        // canvases numbered in that sequence, give [0], then [1, 0], then [1, 0, 2].
        for (; at > 0 && before(i, batchOrder_[at - 1]); --at) {
            batchOrder_[at] = batchOrder_[at - 1];
        }
        batchOrder_[at] = i;
    }
    // Joined in step, so that `drawOrder_[i]` and `drawElements_[i]` still belong together; `Hits`
    // and `TopHit` rely on this.
    drawOrder_.clear();
    drawElements_.clear();
    for (const std::size_t index : batchOrder_) {
        const Batch& batch = batches_[index];
        drawOrder_.insert(drawOrder_.end(), batch.graphics.begin(), batch.graphics.end());
        drawElements_.insert(drawElements_.end(), batch.elements.begin(), batch.elements.end());
    }
}

std::vector<Canvas*> UiSystem::DrawingCanvases() {
    std::vector<Canvas*> drawing;
    for (Canvas* canvas : LiveCanvases()) {
        // A nested canvas that does not override sorting draws in the batch of a canvas above it,
        // so it is not listed.
        if ((canvas->IsRoot() || canvas->overrideSorting) && canvas->IsDrawing()) {
            drawing.push_back(canvas);
        }
    }
    std::stable_sort(drawing.begin(), drawing.end(),
                     [](const Canvas* a, const Canvas* b) { return DrawsBefore(*a, *b); });
    return drawing;
}

// The lower sort order draws first and ends up underneath. On equal orders the lower sequence
// number goes first, so two canvases with different numbers never tie.
bool UiSystem::DrawsBefore(const Canvas& a, const Canvas& b) {
    const int orderA = a.EffectiveSortOrder();
    const int orderB = b.EffectiveSortOrder();
    return orderA != orderB ? orderA < orderB : a.sequence_ < b.sequence_;
}

std::vector<Graphic*> UiSystem::DrawOrder() {
    Refresh();
    // Returns a copy, which a later walk does not change.
    return drawOrder_;
}

// ---- ray-cast ----

std::vector<UiElement*> UiSystem::Hits(Vector2 screen) const {
    std::vector<UiElement*> hits;
    // Runs backwards, from the graphic drawn last, so the topmost element comes first. The test
    // happens before the decrement, so the unsigned index goes from size - 1 down to 0 and an
    // empty list is skipped.
    for (std::size_t i = drawOrder_.size(); i-- > 0;) {
        const Graphic& graphic = *drawOrder_[i];
        UiElement* element = drawElements_[i];
        // An element with several graphics is reported once.
        if (!graphic.pointerTarget || element == nullptr ||
            std::find(hits.begin(), hits.end(), element) != hits.end()) {
            continue;
        }
        // The group test climbs the ancestors, so it runs only for elements that the point hits.
        if (element->HitsNow(screen) && UiGroup::ReceivesPointerAt(graphic.Object())) {
            hits.push_back(element);
        }
    }
    return hits;
}

// Applies the same conditions as `Hits` but stops at the first match, so its result is the first
// entry `Hits` would give. Change the two together.
UiElement* UiSystem::TopHit(Vector2 screen) const {
    for (std::size_t i = drawOrder_.size(); i-- > 0;) {
        const Graphic& graphic = *drawOrder_[i];
        UiElement* element = drawElements_[i];
        if (graphic.pointerTarget && element != nullptr && element->HitsNow(screen) &&
            UiGroup::ReceivesPointerAt(graphic.Object())) {
            return element;
        }
    }
    return nullptr;
}

std::vector<UiElement*> UiSystem::RaycastAll(Vector2 screen) {
    Refresh();
    return Hits(screen);
}

bool UiSystem::IsPointerOverUi() {
    Refresh();
    return TopHit(Input::Of(*world_).PointerPosition()) != nullptr;
}

bool UiSystem::IsPointerOverUi(int pointerId) {
    for (const Touch& touch : Input::Of(*world_).Touches()) {
        // An id without a current touch gives false, with no refresh.
        if (touch.id == pointerId) {
            Refresh();
            return TopHit(touch.position) != nullptr;
        }
    }
    return false;
}

// The ray-cast of the input phase's walk (Refresh ran just before).
Selectable* UiSystem::HandlerAt(Vector2 screen, Handle<SceneObject>& hit) {
    UiElement* top = TopHit(screen);
    hit.Reset();
    if (top == nullptr) {
        return nullptr;
    }
    // Set even when no selectable is found, so the event still tells what was hit.
    hit = Handle<SceneObject>(&top->Object());
    // Climbs from the topmost element only: a label inside a button leads to the button, while a
    // plain image with no selectable above it blocks whatever lies behind.
    for (const Transform* t = &top->Object().GetTransform(); t != nullptr; t = t->Parent()) {
        Selectable* found = nullptr;
        t->Object().ForEachComponent<Selectable>([&found](Selectable& selectable) {
            // Takes the first active and enabled selectable on the object. One that is not
            // interactable still counts as the handler; `Press` and `Release` check that later.
            if (found == nullptr && selectable.IsActiveAndEnabled()) {
                found = &selectable;
            }
        });
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

// ---- pointer routing ----

void UiSystem::ProcessInput() {
    // Comes first, so that selectables switched off since the last pass get no more pointer
    // events. `Refresh` must then run before `HandlerAt`, which reads the cached drawing order.
    ForgetInactive();
    Refresh();
    const std::optional<Touch> touch = Input::Of(*world_).PrimaryTouch();
    if (!touch) {
        PointerEventData none;
        // Without a touch, a held control gets its pointer up but no click, since the null target
        // cannot match it.
        Release(nullptr, none);
        SetHovered(nullptr, none);
        return;
    }
    PointerEventData eventData = MakeEventData(*touch);
    // Held as a handle and read anew for each step, because an event handler may destroy the
    // target between two steps.
    const Handle<Selectable> target(HandlerAt(touch->position, eventData.hitObject));
    switch (touch->phase) {
        case TouchPhase::Began:
            Release(nullptr, eventData);  // a press whose end was never seen
            // Hover goes before the press, so a control gets its enter event before its down
            // event.
            SetHovered(target.Get(), eventData);
            Press(target.Get(), eventData);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            SetHovered(target.Get(), eventData);
            break;
        case TouchPhase::Ended:
            SetHovered(target.Get(), eventData);
            // The target under the lifted finger is passed on: the click happens only if it is the
            // control that was pressed.
            Release(target.Get(), eventData);
            SetHovered(nullptr, eventData);  // a lifted finger hovers nothing
            break;
    }
}

PointerEventData UiSystem::MakeEventData(const Touch& touch) const {
    PointerEventData eventData;
    eventData.selectedObject = ObjectOf(selected_.Get());
    eventData.pointerId = touch.id;
    eventData.position = touch.position;
    eventData.delta = touch.deltaPosition;
    // At the start of a touch, `pressPosition_` still holds the previous press, as `Press` has not
    // run yet.
    eventData.pressPosition = touch.phase == TouchPhase::Began ? touch.position : pressPosition_;
    // These describe the last click; `Release` replaces them when this touch makes a new one.
    eventData.clickCount = clickCount_;
    eventData.clickTime = lastClickTime_;
    return eventData;
}

void UiSystem::SetHovered(Selectable* selectable, const PointerEventData& eventData) {
    if (hovered_ == selectable) {
        return;
    }
    const Handle<Selectable> previous = hovered_;
    const Handle<Selectable> next(selectable);
    // Stored before the events are sent, so a handler that asks or sets the hover sees the new
    // state.
    hovered_ = next;
    if (Selectable* old = previous.Get()) {
        old->pointerInside_ = false;
        old->OnPointerExit(eventData);
        // The handler may have destroyed the control, so the handle is tested again before the
        // state is applied.
        if (previous != nullptr) {
            previous->ApplyState();
        }
    }
    if (Selectable* entered = next.Get()) {
        entered->pointerInside_ = true;
        entered->OnPointerEnter(eventData);
        if (next != nullptr) {
            next->ApplyState();
        }
    }
}

void UiSystem::Press(Selectable* selectable, PointerEventData& eventData) {
    pressPosition_ = eventData.position;
    eventData.pressPosition = eventData.position;
    const Handle<Selectable> pressed(selectable);
    // A press anywhere else, on empty space too, clears the selection; a press on the selected
    // control keeps it without events.
    if (selected_ != selectable) {
        SetSelected(nullptr);
    }
    pressed_ = pressed;
    if (selectable == nullptr) {
        return;
    }
    selectable->pointerDown_ = true;
    selectable->OnPointerDown(eventData);
    if (Selectable* p = pressed.Get()) {
        // Checked after the down event, whose handler may have switched the control off. A control
        // that is not interactable is pressed but not selected.
        if (p->IsActiveAndEnabled() && p->IsInteractable()) {
            SetSelected(p);
        }
        if (pressed != nullptr) {
            pressed->ApplyState();
        }
    }
}

void UiSystem::Release(Selectable* selectable, PointerEventData& eventData) {
    const Handle<Selectable> pressed = pressed_;
    // Cleared before the events, so a second `Release` finds nothing to do.
    pressed_.Reset();
    Selectable* p = pressed.Get();
    if (p == nullptr) {
        return;
    }
    p->pointerDown_ = false;
    p->OnPointerUp(eventData);
    p = pressed.Get();
    // A click needs the control to have outlived its up event, to be the one under the pointer,
    // and to be usable at this moment.
    if (p != nullptr && p == selectable && p->IsActiveAndEnabled() && p->IsInteractable()) {
        const double now = world_->GetTime().UnscaledTime();
        // The gap is measured from the previous click, not from the first of the series. Three
        // quick clicks on one control count 1, 2, 3; a click on another control or after a longer
        // pause starts at 1 again.
        const bool series = lastClicked_ == p && now - lastClickTime_ <= kMultiClickSeconds;
        clickCount_ = series ? clickCount_ + 1 : 1;
        lastClicked_ = pressed;
        lastClickTime_ = now;
        eventData.clickCount = clickCount_;
        eventData.clickTime = now;
        p->OnPointerClick(eventData);
    }
    if (pressed != nullptr) {
        pressed->ApplyState();
    }
}

// Drops controls that were switched off or destroyed. Their flags are cleared and their states
// applied, but no exit, up or deselect event is sent.
void UiSystem::ForgetInactive() {
    const auto drop = [](Handle<Selectable>& handle, bool Selectable::*flag) {
        Selectable* selectable = handle.Get();
        if (selectable != nullptr && !selectable->IsActiveAndEnabled()) {
            selectable->*flag = false;
            selectable->ApplyState();
            selectable = nullptr;
        }
        if (selectable == nullptr) {
            handle.Reset();
        }
    };
    drop(hovered_, &Selectable::pointerInside_);
    drop(pressed_, &Selectable::pointerDown_);
    drop(selected_, &Selectable::selected_);
}

// ---- selection and submit ----

void UiSystem::SetSelected(Selectable* selectable) {
    // Choosing the same control again, or clearing an empty selection, sends no events.
    if (selected_ == selectable) {
        return;
    }
    const Handle<Selectable> previous = selected_;
    const Handle<Selectable> next(selectable);
    selected_ = next;
    BaseEventData eventData;
    // Both events carry the new selection, so a control losing it can see what takes over; it is
    // empty when the selection is cleared.
    eventData.selectedObject = ObjectOf(selectable);
    if (Selectable* old = previous.Get()) {
        old->selected_ = false;
        old->OnDeselect(eventData);
        if (previous != nullptr) {
            previous->ApplyState();
        }
    }
    if (Selectable* chosen = next.Get()) {
        chosen->selected_ = true;
        chosen->OnSelect(eventData);
        if (next != nullptr) {
            next->ApplyState();
        }
    }
}

// True means that the event was sent, not that the control did something with it. The selection
// stays as it was either way, unless the handler changes it.
bool UiSystem::Submit() {
    Selectable* selectable = selected_.Get();
    if (selectable == nullptr || !selectable->IsActiveAndEnabled() || !selectable->IsInteractable()) {
        return false;
    }
    SubmitEventData eventData;
    eventData.selectedObject = ObjectOf(selectable);
    selectable->OnSubmitEvent(eventData);
    return true;
}

}  // namespace Engine
