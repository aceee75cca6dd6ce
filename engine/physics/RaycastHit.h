#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/physics/PhysicsFwd.h"

namespace Engine {

// The first collider a ray met: where, the surface normal there, and how far along the ray.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0.0f;
    // distance / the ray's length
    float fraction = 0.0f;
};

}  // namespace Engine
