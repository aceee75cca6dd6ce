#pragma once

#include <string>

namespace Engine {
class TypeRegistry;
}

// What a collision report tells its listeners: the tag of the other object.
struct CollisionInfo {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string tagCollision;
};
