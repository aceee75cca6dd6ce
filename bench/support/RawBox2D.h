#pragma once

#include <box2d/box2d.h>

namespace Bench {

// Gives a raw Box2D body the ball the engine builds for a circle collider with default values:
// density 1, friction 0.4, and a mass of 1 (the engine's default body mass).
inline void AddEngineBall(b2Body& body, float radius) {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.4f;
    body.CreateFixture(&fixture);
    b2MassData mass;
    body.GetMassData(&mass);
    mass.I *= 1.0f / mass.mass;
    mass.mass = 1.0f;
    body.SetMassData(&mass);
}

}  // namespace Bench
