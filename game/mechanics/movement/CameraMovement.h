#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Vector3.h"

// A camera that eases towards the height of a target: after every frame's updates it covers a
// fixed share of the way (a spherical blend of the two positions). The target's height is taken
// when it is set; later moves of the target are not followed.
class CameraMovement : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // The share of the way covered each frame.
    static constexpr float kEasing = 0.03f;

    Engine::Vector3 offset{};
    Engine::Handle<Engine::SceneObject> target;
    Engine::Vector3 positionTarget{};

    void SetTarget(Engine::Handle<Engine::SceneObject> newTarget);

protected:
    void OnCreate() override;
    void OnLateFrame() override;
};
