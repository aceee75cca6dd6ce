/*
 * Keeps an object's own state and passes changes on to the world, which runs the hooks that follow
 * from them. SetLayer and SetActive store the new value first and report only real changes. Attach
 * fills in a component's owner, lineage and frame hooks before the world hears of it, since the
 * world picks its lists by those bits. CallByName goes through the methods that types registered,
 * so a component of an unregistered type can't receive a call.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Handles compare equal to null before the components go.
    ReleaseAnchor();
    // Pops from the back, so the component attached last is destroyed first.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("A layer must be from 0 to 31; got " + std::to_string(layer), name_);
        return;
    }
    if (layer != layer_) {
        layer_ = layer;
        world_->OnLayerChanged();
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    world_->OnActiveChanged(*this);
}

std::string SceneObject::HierarchyPath() const {
    std::string path = name_;
    for (const Transform* parent = transform_.Parent(); parent != nullptr; parent = parent->Parent()) {
        path = parent->Object().Name() + "/" + path;
    }
    return path;
}

bool SceneObject::KeptAcrossScenes() const {
    return scene_->KeepsAcrossLoads();
}

// Reads the parent's stored flag instead of walking up the chain, so parents must be refreshed
// before their children.
void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.Parent();
    activeInHierarchy_ = activeSelf_ && (parent == nullptr || parent->Object().activeInHierarchy_);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    return Attach(std::move(component), std::nullopt);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, std::optional<std::uint8_t> frameHooks) {
    Component& attached = *component;
    attached.object_ = this;
    const TypeInfo* type = TypeRegistry::Instance().Of(attached);
    attached.lineage_ = type != nullptr ? &type->Lineage() : nullptr;
    if (!frameHooks) {
        frameHooks = type != nullptr ? type->FrameHookBits() : FrameHooks::kAllHooks;
    }
    attached.frameHooks_ = *frameHooks;
    // The list must own the component before the world is told: outside a batch its OnCreate can
    // run inside that call.
    components_.push_back(std::move(component));
    world_->OnComponentAttached(attached);
    return attached;
}

bool SceneObject::CallByName(std::string_view method, const Value& argument, bool required) {
    // A receiver may add or destroy components: walk handles taken before the first call.
    std::vector<Handle<Component>> receivers;
    for (const auto& component : components_) {
        receivers.emplace_back(component.get());
    }
    bool found = false;
    for (const auto& handle : receivers) {
        Component* component = handle.Get();
        // A component destroyed by an earlier receiver gives a null handle and is passed over.
        const TypeInfo* type = component != nullptr ? TypeRegistry::Instance().Of(*component) : nullptr;
        if (const MethodInfo* info = type != nullptr ? type->FindMethod(method) : nullptr) {
            found = true;
            info->invoke(*component, argument);
        }
    }
    if (!found && required) {
        Log::Error("CallByName " + std::string(method) + " has no receiver!", name_);
    }
    return found;
}

}  // namespace Engine
