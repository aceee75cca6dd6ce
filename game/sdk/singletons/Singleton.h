#pragma once

#include "engine/core/World.h"

namespace Kavora::Utilities {

// A plain single instance, made with T's parameterless constructor on the first Instance() and
// kept afterwards. It belongs to the running world, so each world (each test) starts with a
// fresh one; with no world running there is one per process.
//
//   class DeviceInfo : public Kavora::Utilities::Singleton<DeviceInfo> { ... };
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (Engine::World* world = Engine::World::Current()) {
            return world->PlainSingleton<T>();
        }
        static T withoutWorld;
        return withoutWorld;
    }

protected:
    Singleton() = default;
};

}  // namespace Kavora::Utilities
