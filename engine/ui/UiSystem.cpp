// The UI of the world's canvases: laid out and put in drawing order, hit by ray-casts, and the
// pointers and the selection routed to its selectables.
//
// Sections:
//   canvases              the live canvases, laid out with their selectables' states; the drawing order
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

// Appends the enabled graphics of an active subtree in drawing order. A nested canvas that is
// disabled hides its subtree; one that overrides sorting draws as a canvas of its own.
void CollectGraphics(const SceneObject& object, const Canvas& batch, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas != &batch) {
        if (!canvas->Enabled() || canvas->overrideSorting) {
            return;
        }
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) {
            out.push_back(graphic);
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        CollectGraphics(child->Object(), batch, out);
    }
}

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
    if (canvas.sequence_ == 0) {
        canvas.sequence_ = nextSequence_++;
    }
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.emplace_back(canvas);
    }
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& h) { return h == nullptr || h == &canvas; });
}

std::vector<Canvas*> UiSystem::LiveCanvases() {
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return h == nullptr; });
    std::vector<Canvas*> live;
    for (const auto& handle : canvases_) {
        live.push_back(handle.Get());
    }
    return live;
}

void UiSystem::Refresh() {
    for (Canvas* canvas : LiveCanvases()) {
        if (canvas->IsRoot()) {
            RefreshTree(canvas->Object(), Rect{});
        }
    }
}

void UiSystem::RefreshTree(SceneObject& object, const Rect& parentRect) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    Rect rect{};
    if (UiElement* element = object.GetComponent<UiElement>()) {
        element->LayOutIn(parentRect);
        rect = element->CachedLocalRect();
    }
    for (Selectable* selectable : object.GetComponents<Selectable>()) {
        selectable->ApplyState();
    }
    for (Transform* child : object.GetTransform().Children()) {
        RefreshTree(child->Object(), rect);
    }
}

std::vector<Canvas*> UiSystem::DrawingCanvases() {
    std::vector<Canvas*> drawing;
    for (Canvas* canvas : LiveCanvases()) {
        if ((canvas->IsRoot() || canvas->overrideSorting) && canvas->IsDrawing()) {
            drawing.push_back(canvas);
        }
    }
    std::stable_sort(drawing.begin(), drawing.end(), [](const Canvas* a, const Canvas* b) {
        const int orderA = a->EffectiveSortOrder();
        const int orderB = b->EffectiveSortOrder();
        return orderA != orderB ? orderA < orderB : a->sequence_ < b->sequence_;
    });
    return drawing;
}

std::vector<Graphic*> UiSystem::CollectDrawOrder() {
    std::vector<Graphic*> order;
    for (const Canvas* canvas : DrawingCanvases()) {
        CollectGraphics(canvas->Object(), *canvas, order);
    }
    return order;
}

std::vector<Graphic*> UiSystem::DrawOrder() {
    Refresh();
    return CollectDrawOrder();
}

// ---- ray-cast ----

std::vector<UiElement*> UiSystem::Hits(const std::vector<Graphic*>& order, Vector2 screen) const {
    std::vector<UiElement*> hits;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Graphic& graphic = **it;
        if (!graphic.pointerTarget) {
            continue;
        }
        UiElement* element = graphic.Object().GetComponent<UiElement>();
        if (element == nullptr || std::find(hits.begin(), hits.end(), element) != hits.end()) {
            continue;
        }
        if (element->HitsNow(screen) && UiGroup::ReceivesPointerAt(graphic.Object())) {
            hits.push_back(element);
        }
    }
    return hits;
}

std::vector<UiElement*> UiSystem::RaycastAll(Vector2 screen) {
    Refresh();
    return Hits(CollectDrawOrder(), screen);
}

bool UiSystem::IsPointerOverUi() {
    return !RaycastAll(Input::Of(*world_).PointerPosition()).empty();
}

bool UiSystem::IsPointerOverUi(int pointerId) {
    for (const Touch& touch : Input::Of(*world_).Touches()) {
        if (touch.id == pointerId) {
            return !RaycastAll(touch.position).empty();
        }
    }
    return false;
}

Selectable* UiSystem::HandlerAt(Vector2 screen, Handle<SceneObject>& hit) {
    const std::vector<UiElement*> hits = Hits(CollectDrawOrder(), screen);
    hit.Reset();
    if (hits.empty()) {
        return nullptr;
    }
    const SceneObject& top = hits.front()->Object();
    hit = Handle<SceneObject>(&hits.front()->Object());
    for (const Transform* t = &top.GetTransform(); t != nullptr; t = t->Parent()) {
        for (Selectable* selectable : t->Object().GetComponents<Selectable>()) {
            if (selectable->IsActiveAndEnabled()) {
                return selectable;
            }
        }
    }
    return nullptr;
}

// ---- pointer routing ----

void UiSystem::ProcessInput() {
    ForgetInactive();
    Refresh();
    const std::optional<Touch> touch = Input::Of(*world_).PrimaryTouch();
    if (!touch) {
        PointerEventData none;
        Release(nullptr, none);
        SetHovered(nullptr, none);
        return;
    }
    PointerEventData eventData = MakeEventData(*touch);
    const Handle<Selectable> target(HandlerAt(touch->position, eventData.hitObject));
    switch (touch->phase) {
        case TouchPhase::Began:
            Release(nullptr, eventData);  // a press whose end was never seen
            SetHovered(target.Get(), eventData);
            Press(target.Get(), eventData);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            SetHovered(target.Get(), eventData);
            break;
        case TouchPhase::Ended:
            SetHovered(target.Get(), eventData);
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
    eventData.pressPosition = touch.phase == TouchPhase::Began ? touch.position : pressPosition_;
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
    hovered_ = next;
    if (Selectable* old = previous.Get()) {
        old->pointerInside_ = false;
        old->OnPointerExit(eventData);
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
    pressed_.Reset();
    Selectable* p = pressed.Get();
    if (p == nullptr) {
        return;
    }
    p->pointerDown_ = false;
    p->OnPointerUp(eventData);
    p = pressed.Get();
    if (p != nullptr && p == selectable && p->IsActiveAndEnabled() && p->IsInteractable()) {
        const double now = world_->GetTime().UnscaledTime();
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
    if (selected_ == selectable) {
        return;
    }
    const Handle<Selectable> previous = selected_;
    const Handle<Selectable> next(selectable);
    selected_ = next;
    BaseEventData eventData;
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
