/*
 * Reads the frame's touches from Input and hands them to scene objects in two separate ways. The
 * primary pointer drives the press hooks of the top-most collider's object, remembered in pressed_
 * until the lift. Every finger may also pick up a selectable, remembered by finger id in fingers_,
 * and the drags on that object then follow it. Objects are kept as handles, so one destroyed while
 * held is simply not found at the lift.
 */
#include "engine/input/PressRouter.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/gestures/TouchDrag.h"
#include "engine/gestures/TouchSelectable.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

// Calls a press hook on every component of the object, walking handles (hooks may destroy).
template <class Hook>
void ForEachComponent(SceneObject& object, Hook hook) {
    // The list is copied first because a hook may also change the object's components while they
    // are being walked.
    std::vector<Handle<Component>> components;
    for (const auto& component : object.Components()) {
        components.emplace_back(component.get());
    }
    for (const auto& handle : components) {
        // Checked at each component's turn, so one that an earlier hook has switched off is not
        // called.
        if (Component* component = handle.Get(); component != nullptr && component->IsActiveAndEnabled()) {
            hook(*component);
        }
    }
}

}  // namespace

PressRouter::PressRouter(World& world) : world_(world) {}

PressRouter& PressRouter::Of(World& world) {
    return world.SystemOf<PressRouter>();
}

Collider* PressRouter::ColliderAt(Vector2 screenPosition) const {
    Camera* camera = Camera::Main(world_);
    PhysicsWorld* physics = world_.GetSystem<PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) {
        return nullptr;
    }
    const Vector3 point = camera->ScreenToWorld(screenPosition);
    const std::vector<Collider*> hits = physics->OverlapPoint({point.x, point.y});
    // Relies on OverlapPoint giving the top-most collider first, as does the walk in SelectableAt.
    return hits.empty() ? nullptr : hits.front();
}

TouchSelectable* PressRouter::SelectableAt(Vector2 screenPosition) const {
    Camera* camera = Camera::Main(world_);
    PhysicsWorld* physics = world_.GetSystem<PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) {
        return nullptr;
    }
    const Vector3 point = camera->ScreenToWorld(screenPosition);
    for (Collider* hit : physics->OverlapPoint({point.x, point.y})) {
        auto* selectable = hit->Object().GetComponent<TouchSelectable>();
        // A selectable already held is passed over, so a second finger on the same spot can take a
        // free one beneath it.
        if (selectable != nullptr && selectable->IsActiveAndEnabled() && !selectable->IsSelected()) {
            return selectable;
        }
    }
    return nullptr;
}

void PressRouter::ProcessInput() {
    // Press hooks run before the selection, so a selectable that a hook disables is no longer
    // picked up in this frame.
    RoutePress();
    RouteGestures();
}

void PressRouter::RoutePress() {
    const Input& input = Input::Of(world_);
    if (input.PointerPressedThisFrame()) {
        Collider* hit = ColliderAt(input.PointerPosition());
        // A press on empty space stores an empty handle, so its end reaches no object even if the
        // finger lifts over one.
        pressed_ = hit != nullptr ? Handle<SceneObject>(&hit->Object()) : Handle<SceneObject>();
        if (SceneObject* object = pressed_.Get()) {
            ForEachComponent(*object, [](Component& c) { ComponentAccess::PressBegin(c); });
        }
    }
    if (input.PointerReleasedThisFrame()) {
        if (SceneObject* object = pressed_.Get()) {
            ForEachComponent(*object, [](Component& c) { ComponentAccess::PressEnd(c); });
        }
        pressed_.Reset();
    }
}

void PressRouter::RouteGestures() {
    for (const Touch& touch : Input::Of(world_).Touches()) {
        if (touch.phase == TouchPhase::Began) {
            if (TouchSelectable* selectable = SelectableAt(touch.position)) {
                // Recorded before Select, whose OnSelected listeners may destroy the object; the
                // selectable is not touched afterwards.
                fingers_[touch.id] = Handle<SceneObject>(&selectable->Object());
                selectable->Select(touch.id, touch.position);
            }
        } else if (touch.phase == TouchPhase::Ended) {
            const auto found = fingers_.find(touch.id);
            if (found == fingers_.end()) {
                continue;
            }
            SceneObject* object = found->second.Get();
            // Removed even when the object is gone, so that a later finger with the same id starts
            // without an old entry.
            fingers_.erase(found);
            if (auto* selectable = object != nullptr ? object->GetComponent<TouchSelectable>() : nullptr) {
                selectable->Deselect();
            }
        }
    }
    // Runs after the whole loop, so a finger that went down in this frame already has its entry
    // and its drag measures the offset now.
    FollowFingers();
}

// The drags of held objects move now, before any OnFrame of the frame.
void PressRouter::FollowFingers() {
    for (const Touch& touch : Input::Of(world_).Touches()) {
        const auto found = fingers_.find(touch.id);
        // The frame of the lift moves nothing; the object stays where the last Follow put it.
        if (touch.phase == TouchPhase::Ended || found == fingers_.end()) {
            continue;
        }
        SceneObject* object = found->second.Get();
        const auto* selectable = object != nullptr ? object->GetComponent<TouchSelectable>() : nullptr;
        // An entry lasts until the lift, even if the object was deselected earlier. FingerId is
        // then -1, or the id of another finger that has picked it up since, and this finger must
        // not move it.
        if (selectable == nullptr || selectable->FingerId() != touch.id) {
            continue;
        }
        for (TouchDrag* drag : object->GetComponents<TouchDrag>()) {
            drag->Follow(touch.position);
        }
    }
}

}  // namespace Engine
