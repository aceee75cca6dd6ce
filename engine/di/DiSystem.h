#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/di/DiContext.h"
#include "engine/di/DiFwd.h"

namespace Engine {

// The dependency-injection container. It holds the run-wide context, which lives for the whole
// run, and the context of the loaded scene, whose parent is the run-wide one; each scene load
// replaces the scene context.
//
// When a scene is set up (after OnCreate and OnActivate of its components, before any OnStart):
//   1. installers on objects kept across scenes get their injected fields from the run-wide
//      context as it stands, then install into it;
//   2. the scene's installers get their injected fields from the run-wide context (the scene
//      context's parent), then install into the scene context;
//   3. every other component gets its injected fields, then its injection methods (base classes
//      first), from its context: run-wide for objects kept across scenes, else the scene's.
// Copies made by Instantiate go through the same steps right after their OnCreate. Components of
// inactive objects are injected too; only active, enabled installers install. A field that
// cannot be resolved is an error line naming the type, the component and its object; the field
// keeps its value and the scene loads.
//
// The program creates the container at start-up (DiSystem::Of); an installer also creates it.
class DiSystem final : public System {
public:
    explicit DiSystem(World& world);
    static DiSystem& Of(World& world);

    DiContext& RunWide() { return runWide_; }
    DiContext& SceneContext();
    // Run-wide for objects kept across scenes, otherwise the scene's.
    DiContext& ContextOf(const SceneObject& object);

    // For components that code adds outside a scene set-up or instantiate: fills the injected
    // fields from the object's context, then calls the injection methods.
    void Inject(Component& component);
    void Inject(Component& component, const DiContext& context);

    void OnSceneSetUp(Scene& scene, std::span<SceneObject* const> objects) override;
    void OnObjectsInstantiated(std::span<SceneObject* const> objects) override;

private:
    struct Group {
        std::vector<Handle<Installer>> installers;
        std::vector<Handle<Component>> others;
    };

    void SetUp(std::span<SceneObject* const> objects);
    void Install(const Group& group, DiContext& context, const DiContext& injectFrom);
    void InjectOthers(const Group& group, const DiContext& context);

    World& world_;
    DiContext runWide_;
    std::unique_ptr<DiContext> scene_;
};

}  // namespace Engine
