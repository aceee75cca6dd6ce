#pragma once

#include <string>

// What a collision report tells its listeners: the tag of the other object.
struct CollisionInfo {
    std::string tagCollision;
};
