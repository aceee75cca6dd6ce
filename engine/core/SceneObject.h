#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/reflection/TypeLineage.h"
#include "engine/core/reflection/Value.h"

namespace Engine {

// An object of a scene: a name, a tag, a physics layer (0 to 31), an active flag of its own,
// a transform and the components attached to it. It is active only when it and all its parents
// are. The world owns it; everything else refers to it through a Handle.
class SceneObject : public Anchored {
public:
    static constexpr int kLayerCount = 32;

    SceneObject(World& world, Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    // The names from the top-level object down to this one, "Root/Panel/Button": how scene
    // documents refer to it and how messages name it.
    std::string HierarchyPath() const;
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Immediate: hooks of the object and its children run inside this call.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return *world_; }
    Scene& GetScene() const { return *scene_; }
    bool KeptAcrossScenes() const;
    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), FrameHooks::Of<T>()));
    }
    // A component of a class the engine's registry does not know is called in every frame pass.
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (T* match = As<T>(*component)) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        ForEachComponent<T>([&found](T& match) { found.push_back(&match); });
        return found;
    }
    // Visits the components of type T in order, without building a list. The visitor must not
    // add or remove components of this object.
    template <class T, class Visit>
    void ForEachComponent(Visit visit) const {
        for (const auto& component : components_) {
            if (T* match = As<T>(*component)) {
                visit(*match);
            }
        }
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_) {
            if (T* own = GetComponent<T>()) {
                return own;
            }
        }
        for (const Transform* child : transform_.Children()) {
            if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
            if (T* found = t->Object().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the registered method `method` on every component of this object that has one.
    // When none has it and a receiver is required, an error line is logged. Returns whether
    // a receiver was found.
    bool CallByName(std::string_view method, const Value& argument = {}, bool required = true);

private:
    friend class World;
    friend class Component;
    void RefreshActiveInHierarchy();
    // `frameHooks`: the frame passes that call it (FrameHooks bits); by default those its class
    // registered, or all of them.
    Component& Attach(std::unique_ptr<Component> component, std::optional<std::uint8_t> frameHooks);

    // The component as a T, or nullptr. Registered classes compare lineages; a class the engine's
    // registry does not know (on either side), or a T that is not a component class, is cast.
    // (C is Component: a parameter, so that this header needs only its declaration.)
    template <class T, class C>
    static T* As(C& component) {
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, std::remove_cv_t<T>>) {
            const TypeLineage* wanted = TypeLineage::Registered<std::remove_cv_t<T>>();
            if (wanted != nullptr && component.lineage_ != nullptr) {
                return component.lineage_->Includes(*wanted) ? static_cast<T*>(&component) : nullptr;
            }
        }
        return dynamic_cast<T*>(&component);
    }

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool tearingDown_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine
