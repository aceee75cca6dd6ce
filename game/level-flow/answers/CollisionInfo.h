#pragma once

#include <string>

#include "engine/core/CoreFwd.h"

// What a collision report tells its listeners: the tag of the other object.
struct CollisionInfo {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string tagCollision;
};
