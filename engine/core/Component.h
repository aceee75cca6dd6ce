#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskHandle.h"
#include "engine/physics/PhysicsFwd.h"

namespace Engine {

// A behaviour attached to a scene object. The engine calls the hooks below; derived classes
// override the ones they need. See docs/engine.md for their order within a frame.
class Component : public Anchored {
public:
    Component() = default;
    ~Component() override;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    // A disabled component gets no frame hooks; enabling and disabling run OnActivate and
    // OnDeactivate while its object is active.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return activeNotified_; }
    bool HasStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;

    // Tasks owned by this component stop when its object is deactivated or destroyed.
    TaskHandle StartTask(Task task);
    void StopAllTasks();

    // Calls a registered method of this component by name after some seconds of game time,
    // unless the component is destroyed first.
    void CallByNameLater(std::string method, double seconds);
    void CancelCallsByNameLater();

protected:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDestroying() {}
    virtual void OnPressBegin() {}
    virtual void OnPressEnd() {}
    // 2D physics, on the components of both objects: a trigger overlap or a solid contact begins,
    // lasts (every physics step) or ends.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnAppPaused(bool /*paused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class SceneObject;
    friend class World;
    friend class TaskScheduler;
    friend class ComponentAccess;
    friend class ComponentHooks;

    SceneObject* object_ = nullptr;
    // The lineage of its class in the engine's registry (nullptr when unregistered), set when it
    // is attached: GetComponent<T> compares it instead of casting.
    const TypeLineage* lineage_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activeNotified_ = false;
    bool destroyRequested_ = false;
    std::size_t activeSlot_ = 0;
    std::vector<TaskRecordPtr> tasks_;
};

// Lets engine services (physics, input, tweens) call the protected hooks they deliver.
class ComponentAccess {
public:
    static void PressBegin(Component& c) { c.OnPressBegin(); }
    static void PressEnd(Component& c) { c.OnPressEnd(); }
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void CollisionEnter(Component& c, const Collision& collision) { c.OnCollisionEnter(collision); }
    static void CollisionStay(Component& c, const Collision& collision) { c.OnCollisionStay(collision); }
    static void CollisionExit(Component& c, const Collision& collision) { c.OnCollisionExit(collision); }
};

}  // namespace Engine

#include "engine/core/SceneObject.h"

namespace Engine {

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace Engine
