#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics/PhysicsFwd.h"

namespace Engine {
class PhysicsMaterial;
}

namespace Utility {

// Invisible walls just outside the visible area of the main camera (the game's view, bars left
// out): "Top", "Bottom", "Right" and "Left" box colliders made as its children at start. The side
// walls are lengthened by topPadding at both ends; nothing is added below the bottom wall.
class CreateScreenColliders : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    float colThickness = 2.0f;
    float zPosition = 0.0f;
    // Half the visible width and height in world units, measured at start.
    Engine::Vector2 screenSize{};
    std::shared_ptr<Engine::PhysicsMaterial> physicsMaterial;
    float topPadding = 0.0f;
    float rightPadding = 0.0f;
    float leftPadding = 0.0f;

protected:
    void OnStart() override;
};

}  // namespace Utility
