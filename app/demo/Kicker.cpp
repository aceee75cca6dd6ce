/*
 * Kicks the physics body on its object, either on a press or after OnFrame has counted enough
 * unbroken time at rest. Both ways go through Kick, which also restarts that count.
 */
#include "app/demo/Kicker.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Body2D.h"

namespace Demo {

void Kicker::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<Kicker, Engine::Component>("Demo.Kicker")
        .Field("kickSpeed", &Kicker::kickSpeed)
        .Field("sideSpeed", &Kicker::sideSpeed)
        .Field("restSeconds", &Kicker::restSeconds)
        .Method("Kick", &Kicker::Kick);
}

Kicker::~Kicker() = default;

void Kicker::Kick() {
    if (auto* body = GetComponent<Engine::Body2D>()) {
        const float side = GetWorld().GetRandom().Range(-sideSpeed, sideSpeed);
        body->SetVelocity({side, kickSpeed});
        // The spin is opposite in sign to the sideways speed, so the ball seems to roll the way it
        // flies: a side of 1.5 gives -180.
        body->SetAngularVelocity(-side * 120.0f);
    }
    rested_ = 0.0f;
}

void Kicker::OnPressBegin() {
    Kick();
}

void Kicker::OnFrame() {
    const auto* body = GetComponent<Engine::Body2D>();
    if (body == nullptr) {
        return;
    }
    const bool still = std::abs(body->Velocity().y) < 0.05f && std::abs(body->Velocity().x) < 0.5f;
    // A single moving frame sets the count back to zero, so the brief stop at the top of a flight
    // does not add up to a rest.
    rested_ = still ? rested_ + static_cast<float>(GetWorld().GetTime().DeltaTime()) : 0.0f;
    if (rested_ >= restSeconds) {
        Kick();
    }
}

}  // namespace Demo
