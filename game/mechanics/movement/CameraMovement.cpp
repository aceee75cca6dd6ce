/*
 * Moves its object a fixed share of the way to a stored goal in each late frame. SetTarget writes
 * the goal, from OnCreate or a later call, and OnLateFrame only reads it.
 */
#include "game/mechanics/movement/CameraMovement.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"

void CameraMovement::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CameraMovement, Engine::Component>("CameraMovement")
        .Field("offset", &CameraMovement::offset)
        .Field("target", &CameraMovement::target)
        .Field("positionTarget", &CameraMovement::positionTarget)
        .Method("SetTarget", &CameraMovement::SetTarget);
}

void CameraMovement::OnCreate() {
    SetTarget(target);
}

void CameraMovement::SetTarget(Engine::Handle<Engine::SceneObject> newTarget) {
    target = newTarget;
    const Engine::SceneObject* found = target.Get();
    // target is already replaced here, but positionTarget keeps its former value, so the easing
    // goes on towards the old goal.
    if (found == nullptr) {
        Engine::Log::Error("CameraMovement was given no target: it keeps its goal", Object().Name());
        return;
    }
    // With x and z at zero, the sideways place and the depth come from offset alone.
    positionTarget = {0.0f, found->GetTransform().Position().y, 0.0f};
}

void CameraMovement::OnLateFrame() {
    Engine::Transform& transform = GetTransform();
    // The share is per frame, not per second: 0.97 of the gap is left after one frame and about
    // 0.16 after 60.
    transform.SetPosition(Engine::Vector3::Slerp(transform.Position(), positionTarget + offset, kEasing));
}
