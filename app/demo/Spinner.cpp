/*
 * Adds a share of the turn to the object's local rotation on each frame.
 */
#include "app/demo/Spinner.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Demo {

void Spinner::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<Spinner, Engine::Component>("Demo.Spinner")
        .Field("degreesPerSecond", &Spinner::degreesPerSecond);
}

Spinner::~Spinner() = default;

void Spinner::OnFrame() {
    Engine::Transform& transform = GetTransform();
    // Scaled by frame time, so the pace does not depend on the frame rate: at 20 degrees per
    // second a frame of 0.05 seconds turns 1 degree.
    const auto turn = static_cast<float>(degreesPerSecond * GetWorld().GetTime().DeltaTime());
    transform.SetLocalRotation(transform.LocalRotation() + turn);
}

}  // namespace Demo
