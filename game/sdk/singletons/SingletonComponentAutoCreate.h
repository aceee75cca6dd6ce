#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/sdk/singletons/SingletonLookup.h"

namespace Kavora::Utilities {

// A scene component found or made on first access, and not kept across scenes. Instance(), while
// no instance is known, takes the first active T in the loaded scenes (logging an error when there
// are several) or else adds a T to a new scene object named after the class. Destroying any T, or
// quitting the application, forgets the instance; the next access searches again.
//
// T declares its short name, the class name without namespace:
//   class Finder : public Kavora::Utilities::SingletonComponentAutoCreate<Finder> {
//   public:
//       static constexpr std::string_view kShortName = "Finder";
//   };
//
// OnCreate and OnDestroying are final: a derived class puts its creation code in
// OnSingletonCreate and its teardown in OnSingletonDestroying.
template <class T>
class SingletonComponentAutoCreate : public Engine::Component {
public:
    static T* Instance() {
        if (T* existing = instance_.Get()) {
            return existing;
        }
        return Detail::FindOrCreateInstance<T>(instance_, false);
    }

protected:
    SingletonComponentAutoCreate() = default;

    virtual void OnSingletonCreate() {}
    virtual void OnSingletonDestroying() {}

    void OnCreate() final {
        static_assert(std::is_base_of_v<SingletonComponentAutoCreate, T>,
                      "T derives from SingletonComponentAutoCreate<T>");
        OnSingletonCreate();
    }

    void OnDestroying() final {
        OnSingletonDestroying();
        instance_.Reset();  // also when this one was not the instance
    }

private:
    static inline Engine::Handle<T> instance_;
};

}  // namespace Kavora::Utilities
