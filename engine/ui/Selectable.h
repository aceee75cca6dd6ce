#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Color.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/SubmitEventData.h"
#include "engine/ui/UiFwd.h"

namespace Engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// A control the pointer and submit actions reach (buttons derive from it). The UI system sends it
// the primary pointer's events (enter, exit, down, up, click) when it is the nearest active and
// enabled selectable on or above the top-most element under the pointer, and submit actions
// while it is selected. A press on an interactable control selects it; a press elsewhere
// clears the selection. Clicks and submits reach it only while it is interactable; a click is a
// press and a release on the same control.
//
// Its visual state tints the target graphic (by default the graphic on its own object):
// disabled when not interactable (its own flag or an enclosing group's), pressed while the
// pointer that pressed it is inside, then selected, highlighted (pointer inside), normal.
//
// The handlers are virtual and do nothing here; derived controls override the ones they need.
// The state flags are kept by the UI system, so an override need not call this class.
class Selectable : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Selectable() = default;

    // Its own flag and those of the enabled groups on its object and above it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState CurrentState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    // Pressed by the pointer, which is still inside.
    bool IsPressed() const { return pointerInside_ && pointerDown_; }
    bool IsSelected() const { return selected_; }
    // Makes it the UI system's selected control.
    void Select();
    // targetGraphic, or the first graphic of its own object.
    Graphic* TargetGraphic() const;
    Color TintFor(SelectionState state) const;
    // Tints the target graphic for the current state (the UI system does it after each event
    // and in every pass; call it after changing the colours to see them at once).
    void ApplyState();

    virtual void OnPointerEnter(const PointerEventData& /*eventData*/) {}
    virtual void OnPointerExit(const PointerEventData& /*eventData*/) {}
    virtual void OnPointerDown(const PointerEventData& /*eventData*/) {}
    virtual void OnPointerUp(const PointerEventData& /*eventData*/) {}
    virtual void OnPointerClick(const PointerEventData& /*eventData*/) {}
    virtual void OnSubmitEvent(const SubmitEventData& /*eventData*/) {}
    virtual void OnSelect(const BaseEventData& /*eventData*/) {}
    virtual void OnDeselect(const BaseEventData& /*eventData*/) {}

private:
    friend class UiSystem;

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    Handle<Graphic> tinted_;
};

}  // namespace Engine
