#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/sdk/singletons/SingletonLookup.h"

namespace Kavora::Utilities {

// A scene component found or made on first access and kept across scene changes. Instance(),
// while no instance is known, takes the first active T in the loaded scenes (logging an error when
// there are several) or else adds a T to a new scene object named after the class, and keeps that
// object across scenes. Being created does not make a component the instance: one placed in a
// scene becomes it only when Instance() first finds it. A T created while an instance is known
// destroys its own scene object at once (the reference that AddComponent or Instantiate returned
// for it is then dangling). Destroying any T, or quitting the application, forgets the instance;
// the next access searches again.
//
// T declares its short name, the class name without namespace:
//   class TrackingManager : public Kavora::Utilities::SingletonPersistentAutoCreate<TrackingManager> {
//   public:
//       static constexpr std::string_view kShortName = "TrackingManager";
//   };
//
// OnCreate and OnDestroying are final: a derived class puts its creation code in
// OnSingletonCreate, which a copy destroying itself never gets, and its teardown in
// OnSingletonDestroying, which runs only where OnSingletonCreate ran.
template <class T>
class SingletonPersistentAutoCreate : public Engine::Component {
public:
    static T* Instance() {
        if (T* existing = instance_.Get()) {
            return existing;
        }
        return Detail::FindOrCreateInstance<T>(instance_, true);
    }

protected:
    SingletonPersistentAutoCreate() = default;

    virtual void OnSingletonCreate() {}
    virtual void OnSingletonDestroying() {}

    void OnCreate() final {
        static_assert(std::is_base_of_v<SingletonPersistentAutoCreate, T>,
                      "T derives from SingletonPersistentAutoCreate<T>");
        const T* self = dynamic_cast<const T*>(this);
        if (self == nullptr) {
            Engine::Log::Error("A singleton component is not of the class it is the singleton of",
                               Object().Name());
            return;
        }
        if (const T* existing = instance_.Get(); existing != nullptr && existing != self) {
            GetWorld().DestroyImmediate(Object());  // this component is gone afterwards
            return;
        }
        singletonCreated_ = true;
        OnSingletonCreate();
    }

    void OnDestroying() final {
        if (singletonCreated_) {
            OnSingletonDestroying();
        }
        instance_.Reset();  // also when this one was not the instance
    }

private:
    static inline Engine::Handle<T> instance_;
    bool singletonCreated_ = false;
};

}  // namespace Kavora::Utilities
