#include "engine/gestures/TouchDrag.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Engine {

void TouchDrag::RegisterType(TypeRegistry& registry) {
    registry.Register<TouchDrag, Component>("TouchDrag");
}

void TouchDrag::OnCreate() {
    selectable_ = GetComponent<TouchSelectable>();
    if (selectable_ == nullptr) {
        Log::Error("TouchDrag needs a TouchSelectable on the same object", Object().Name());
    }
}

void TouchDrag::Grab() {
    Camera* camera = Camera::Main(GetWorld());
    if (camera == nullptr) {
        return;
    }
    const Vector3 position = GetTransform().Position();
    const Vector3 finger = camera->ScreenToWorld(selectable_->PressPosition(), position.z);
    offset_ = position - finger;
    dragging_ = true;
}

void TouchDrag::OnFrame() {
    if (selectable_ == nullptr || !selectable_->IsSelected()) {
        dragging_ = false;
        return;
    }
    if (!dragging_) {
        Grab();
    }
    Camera* camera = Camera::Main(GetWorld());
    if (camera == nullptr || !dragging_) {
        return;
    }
    for (const Touch& touch : Input::Of(GetWorld()).Touches()) {
        if (touch.id == selectable_->FingerId()) {
            const float depth = GetTransform().Position().z;
            GetTransform().SetPosition(camera->ScreenToWorld(touch.position, depth) + offset_);
        }
    }
}

}  // namespace Engine
