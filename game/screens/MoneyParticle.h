#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

namespace UI {

// A coin that flies to the coin counter and then destroys itself. The counter copies it from a
// template for each coin it sends.
class MoneyParticle : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr double kFlightSeconds = 0.8;

    // Flies from where it is to `position` (world space) on unscaled time, then is destroyed.
    void DoMovement(Engine::Vector3 position);
};

}  // namespace UI
