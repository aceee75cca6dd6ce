#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/HookList.h"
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
    friend class FrameHooks;
    friend class HookList;

    SceneObject* object_ = nullptr;
    // The lineage of its class in the engine's registry (nullptr when unregistered), set when it
    // is attached: GetComponent<T> compares it instead of casting.
    const TypeLineage* lineage_ = nullptr;
    // The per-frame hooks its class overrides (FrameHooks bits), set when it is attached: the
    // world's passes call only those.
    std::uint8_t frameHooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activeNotified_ = false;
    bool destroyRequested_ = false;
    // Its position in each of the world's hook lists (HookList::Kind) while it is in them.
    std::array<std::uint32_t, HookList::kKindCount> listSlots_{};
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

    // ---- which contact hooks a class implements ----
    // Bits of the hooks a component class overrides, worked out from the class alone (the type
    // registry keeps them): the physics world reports a kind of contact only to objects with a
    // component that implements its hook. A hook counts as implemented unless the class simply
    // inherits Component's empty one.
    enum ContactHook : std::uint8_t {
        kTriggerEnterHook = 1 << 0,
        kTriggerStayHook = 1 << 1,
        kTriggerExitHook = 1 << 2,
        kCollisionEnterHook = 1 << 3,
        kCollisionStayHook = 1 << 4,
        kCollisionExitHook = 1 << 5,
    };
    static constexpr std::uint8_t kTriggerHooks = kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook;
    static constexpr std::uint8_t kCollisionHooks =
        kCollisionEnterHook | kCollisionStayHook | kCollisionExitHook;
    static constexpr std::uint8_t kAllContactHooks = kTriggerHooks | kCollisionHooks;

    template <class T>
    static constexpr std::uint8_t ContactHooksOf() {
        // Inside a friend of Component, &T::Hook names Component's own hook when T does not
        // override it; an override of T (protected or private there) is out of reach and fails
        // the requirement instead, and a public one has T's type.
        std::uint8_t hooks = 0;
        const auto add = [&hooks](bool implemented, ContactHook hook) {
            if (implemented) {
                hooks = static_cast<std::uint8_t>(hooks | hook);
            }
        };
        using TriggerHook = void (Component::*)(Collider&);
        using CollisionHook = void (Component::*)(const Collision&);
        if constexpr (requires { &T::OnTriggerEnter; }) {
            add(!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>, kTriggerEnterHook);
        } else {
            add(true, kTriggerEnterHook);
        }
        if constexpr (requires { &T::OnTriggerStay; }) {
            add(!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>, kTriggerStayHook);
        } else {
            add(true, kTriggerStayHook);
        }
        if constexpr (requires { &T::OnTriggerExit; }) {
            add(!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>, kTriggerExitHook);
        } else {
            add(true, kTriggerExitHook);
        }
        if constexpr (requires { &T::OnCollisionEnter; }) {
            add(!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook>, kCollisionEnterHook);
        } else {
            add(true, kCollisionEnterHook);
        }
        if constexpr (requires { &T::OnCollisionStay; }) {
            add(!std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook>, kCollisionStayHook);
        } else {
            add(true, kCollisionStayHook);
        }
        if constexpr (requires { &T::OnCollisionExit; }) {
            add(!std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>, kCollisionExitHook);
        } else {
            add(true, kCollisionExitHook);
        }
        return hooks;
    }
};

}  // namespace Engine

#include "engine/core/SceneObject.h"

namespace Engine {

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace Engine
