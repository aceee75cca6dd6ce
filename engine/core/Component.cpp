/*
 * Passes a component's requests on to its object's world, which handles tasks, delayed calls and
 * enable changes; only the destructor and SetEnabled work before an object is attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() {
    if (!tasks_.empty() && object_ != nullptr) {
        object_->GetWorld().Tasks().StopAll(*this);
    }
}

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag is already updated when the world is told; without an object, only the flag
    // changes.
    if (object_ != nullptr) {
        object_->GetWorld().OnEnabledChanged(*this);
    }
}

TaskHandle Component::StartTask(Task task) {
    // An object being torn down is refused even while still active, and the caller gets an empty
    // handle.
    if (!object_->ActiveInHierarchy() || object_->tearingDown_) {
        Log::Error("A task cannot start on an inactive object", object_->Name());
        return {};
    }
    return GetWorld().Tasks().Start(std::move(task), this);
}

void Component::StopAllTasks() {
    GetWorld().Tasks().StopAll(*this);
}

void Component::CallByNameLater(std::string method, double seconds) {
    GetWorld().ScheduleCall(*this, std::move(method), seconds);
}

void Component::CancelCallsByNameLater() {
    GetWorld().CancelCalls(*this);
}

}  // namespace Engine
