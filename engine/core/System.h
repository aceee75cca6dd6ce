#pragma once

#include <span>

#include "engine/core/CoreFwd.h"

namespace Engine {

// An engine service that takes part in the frame (physics, input, tweens, rendering) or in
// scene set-up (dependency injection). Each hook runs at its place in the frame order of
// docs/engine.md; services override the ones they need.
class System {
public:
    virtual ~System() = default;

    // Services run in ascending order within each hook (input state before UI before colliders).
    virtual int Order() const { return 0; }

    // One fixed physics step, after the components' OnPhysicsStep.
    virtual void FixedStep(double /*step*/) {}
    virtual void ProcessInput() {}
    virtual void AdvanceTweens() {}
    virtual void Render() {}

    // A scene was built and its components created and activated (before any OnStart).
    virtual void OnSceneSetUp(Scene& /*scene*/, std::span<SceneObject* const> /*objects*/) {}
    // Copies made by Instantiate were created and activated.
    virtual void OnObjectsInstantiated(std::span<SceneObject* const> /*objects*/) {}
    // The active scene is about to be torn down.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace Engine
