#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/sdk/Logger.h"

namespace Kavora::Utilities::Detail {

// The auto-created kinds name their object and their log lines with the class's short name (the
// name without namespace), which the class declares:
//   static constexpr std::string_view kShortName = "TrackingManager";
template <class T>
concept HasShortName = requires {
    { T::kShortName } -> std::convertible_to<std::string_view>;
};

// Per world: whether the quit hook that clears T's instance is registered yet.
template <class T>
struct QuitHookFlag {
    bool registered = false;
};

// The first-access search of the auto-created kinds: the first active component of class T in the
// loaded scenes, or else a new scene object named after T with a T component. The reference is set
// before the new component's creation hooks run, so that they see it as the instance.
template <class T>
T* FindOrCreateInstance(Engine::Handle<T>& instance, bool keepAcrossScenes) {
    static_assert(HasShortName<T>,
                  "declare static constexpr std::string_view kShortName = \"<class name>\";");
    const std::string shortName(T::kShortName);
    Logger::Info("Don't have " + shortName + " on Scene", "[Kavora]");
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) {
        Logger::Error("Cannot find or create " + shortName + ": no world is running", "[Kavora]");
        return nullptr;
    }
    std::vector<T*> found;
    for (T* candidate : world->FindComponents<T>()) {
        if (!candidate->Object().IsDestroying()) {
            found.push_back(candidate);
        }
    }
    if (!found.empty()) {
        instance = found.front();
        if (found.size() > 1) {
            Logger::Error("There is more than one " + shortName + " in the scene.", "[Kavora]");
        }
        if (keepAcrossScenes) {
            world->KeepAcrossScenes(found.front()->Object());
        }
    } else {
        Engine::SceneObject& object = world->CreateObject(shortName);
        object.SetActive(false);
        instance = object.AddComponent<T>();
        if (keepAcrossScenes) {
            world->KeepAcrossScenes(object);
        }
        object.SetActive(true);
    }
    if (auto& flag = world->PlainSingleton<QuitHookFlag<T>>(); !flag.registered) {
        flag.registered = true;
        world->AddQuitHook([&instance] { instance.Reset(); });
    }
    return instance.Get();
}

}  // namespace Kavora::Utilities::Detail
