/*
 * Moves an object by adding a stored offset to the world point under the finger. A selection only
 * clears dragging_; the next Follow then has Grab measure the offset before it applies the first
 * move.
 */
#include "engine/gestures/TouchDrag.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/render/Camera.h"

namespace Engine {

void TouchDrag::RegisterType(TypeRegistry& registry) {
    registry.Register<TouchDrag, Component>("TouchDrag");
}

void TouchDrag::OnCreate() {
    selectable_ = GetComponent<TouchSelectable>();
    if (selectable_ == nullptr) {
        Log::Error("TouchDrag needs a TouchSelectable on the same object", Object().Name());
        return;
    }
    // Each pick-up measures the offset anew (the event holds this component weakly).
    selectable_->OnSelected.Subscribe(this, &TouchDrag::Selected);
}

void TouchDrag::Grab() {
    Camera* camera = Camera::Main(GetWorld());
    if (camera == nullptr) {
        return;
    }
    const Vector3 position = GetTransform().Position();
    // Measured from where the finger went down, at the object's own depth: an object at x 0
    // pressed at 0.25 gets offset -0.25.
    const Vector3 finger = camera->ScreenToWorld(selectable_->PressPosition(), position.z);
    offset_ = position - finger;
    dragging_ = true;
}

void TouchDrag::Follow(Vector2 fingerScreen) {
    if (selectable_ == nullptr || !selectable_->IsSelected() || !IsActiveAndEnabled()) {
        return;
    }
    if (!dragging_) {
        Grab();
    }
    Camera* camera = Camera::Main(GetWorld());
    // Grab leaves dragging_ false when there is no main camera, so the next Follow tries again.
    if (camera == nullptr || !dragging_) {
        return;
    }
    const float depth = GetTransform().Position().z;
    GetTransform().SetPosition(camera->ScreenToWorld(fingerScreen, depth) + offset_);
}

}  // namespace Engine
