#pragma once

#include "engine/core/Asset.h"
#include "engine/core/CoreFwd.h"

namespace Engine {

// How a collider's surface behaves in contacts. Colliders share it (a null material means the
// default one: friction 0.4, no bounce). When two surfaces touch, the friction is the geometric
// mean of theirs and the bounciness the larger of the two.
class PhysicsMaterial : public Asset {
public:
    static void RegisterType(TypeRegistry& registry);

    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    float friction = kDefaultFriction;
    // 0: no bounce; 1: the contact gives back all the speed it took.
    float bounciness = kDefaultBounciness;
};

}  // namespace Engine
