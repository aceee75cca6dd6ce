/*
 * Sets the velocity of the body on its own object once per activation; afterwards physics and
 * other components are free to change it.
 */
#include "game/mechanics/movement/SetSpeedOnEnable.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Body2D.h"

namespace Utility {

void SetSpeedOnEnable::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SetSpeedOnEnable, Engine::Component>("SetSpeedOnEnable")
        .Field("enableVelocity", &SetSpeedOnEnable::enableVelocity);
}

void SetSpeedOnEnable::OnActivate() {
    // The body is looked up at each activation, so it may be added after this component.
    if (auto* body = GetComponent<Engine::Body2D>()) {
        body->SetVelocity(enableVelocity);
    } else {
        Engine::Log::Error("SetSpeedOnEnable needs a 2D body on its object", Object().Name());
    }
}

}  // namespace Utility
