#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

namespace Utility {

// A start velocity: whenever it is enabled, its object's 2D body takes this velocity.
class SetSpeedOnEnable : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Vector2 enableVelocity{};

protected:
    void OnActivate() override;
};

}  // namespace Utility
