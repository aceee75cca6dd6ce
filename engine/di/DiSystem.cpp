/*
 * Fills components' injected fields and calls their injection methods, taking instances from a
 * run-wide or a scene context. World events arrive with a batch of objects; SetUp sorts their
 * components into groups, runs the installers, then injects the rest. Both groups finish
 * installing before either has its other components injected, so bindings are in place by the time
 * they are looked up. Groups hold handles, and each is checked again before use because earlier
 * calls may have destroyed its component.
 */
#include "engine/di/DiSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/Installer.h"

namespace Engine {
namespace {

// The registered class and its registered bases, the most basic first.
std::vector<const TypeInfo*> Lineage(const TypeInfo& type) {
    std::vector<const TypeInfo*> lineage;
    for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) {
        // Inserting at the front reverses the walk from derived to base.
        lineage.insert(lineage.begin(), t);
    }
    return lineage;
}

void ReportUnresolved(const Component& component, const TypeInfo& type, const FieldInfo& field) {
    const std::string& object = component.Object().Name();
    // type is the component's own class even when a base declares the field; boundType must be
    // set, as Inject has checked.
    Log::Error("Injection: nothing is bound to " + DiContext::TypeName(*field.boundType) + " for the field " +
                   field.name + " of " + type.Name() + " on the object '" + object + "'",
               object);
}

}  // namespace

DiSystem::DiSystem(World& world) : world_(world), runWide_("run-wide") {}

DiSystem& DiSystem::Of(World& world) {
    return world.SystemOf<DiSystem>();
}

DiContext& DiSystem::SceneContext() {
    // Covers use before the first scene set-up; OnSceneSetUp later replaces this context and
    // whatever was bound in it.
    if (!scene_) {
        scene_ = std::make_unique<DiContext>(world_.ActiveSceneName(), &runWide_);
    }
    return *scene_;
}

DiContext& DiSystem::ContextOf(const SceneObject& object) {
    return object.KeptAcrossScenes() ? runWide_ : SceneContext();
}

void DiSystem::Inject(Component& component) {
    Inject(component, ContextOf(component.Object()));
}

void DiSystem::Inject(Component& component, const DiContext& context) {
    const TypeInfo* type = TypeRegistry::Instance().Of(component);
    if (type == nullptr) {
        return;  // an unregistered class declares nothing to inject
    }
    const auto lineage = Lineage(*type);
    // Two passes over the lineage: a base class's injection method already sees the derived
    // class's fields filled.
    for (const TypeInfo* t : lineage) {
        for (const FieldInfo& field : t->OwnFields()) {
            if (!field.injected || !field.boundType || !field.inject) {
                continue;
            }
            if (void* instance = context.Resolve(*field.boundType)) {
                field.inject(component, instance);
            } else {
                ReportUnresolved(component, *type, field);
            }
        }
    }
    // An injection method may destroy the component or its object at once.
    const Handle<Component> self(component);
    for (const TypeInfo* t : lineage) {
        for (const auto& method : t->OwnInjectMethods()) {
            if (self == nullptr) {
                return;
            }
            method(component);
        }
    }
}

void DiSystem::OnSceneSetUp(Scene& scene, std::span<SceneObject* const> objects) {
    // The objects of the previous scene are gone by now: its context can go too.
    scene_ = std::make_unique<DiContext>(scene.Name(), &runWide_);
    SetUp(objects);
}

void DiSystem::OnObjectsInstantiated(std::span<SceneObject* const> objects) {
    // The current scene context stays, so copies share its bindings, and installers among them add
    // to it.
    SetUp(objects);
}

void DiSystem::SetUp(std::span<SceneObject* const> objects) {
    Group runWide;
    Group scene;
    for (SceneObject* object : objects) {
        Group& group = object->KeptAcrossScenes() ? runWide : scene;
        for (const auto& component : object->Components()) {
            if (auto* installer = dynamic_cast<Installer*>(component.get())) {
                // An inactive installer joins neither list, so it is not injected either.
                if (installer->IsActiveAndEnabled()) {
                    group.installers.emplace_back(installer);
                }
            } else {
                group.others.emplace_back(component.get());
            }
        }
    }
    // Run-wide goes first so that the scene's installers can be injected with what it has just
    // bound.
    Install(runWide, runWide_, runWide_);
    Install(scene, SceneContext(), runWide_);
    InjectOthers(runWide, runWide_);
    InjectOthers(scene, SceneContext());
}

void DiSystem::Install(const Group& group, DiContext& context, const DiContext& injectFrom) {
    // Each installer is injected before any of them installs, so installers of one group do not
    // receive each other's new bindings, whatever their order.
    for (const auto& installer : group.installers) {
        if (Installer* live = installer.Get()) {
            Inject(*live, injectFrom);
        }
    }
    for (const auto& installer : group.installers) {
        if (Installer* live = installer.Get()) {
            live->InstallBindings(context);
        }
    }
}

void DiSystem::InjectOthers(const Group& group, const DiContext& context) {
    for (const auto& component : group.others) {
        if (Component* live = component.Get()) {
            Inject(*live, context);
        }
    }
}

}  // namespace Engine
