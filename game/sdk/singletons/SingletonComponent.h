#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Kavora::Utilities {

// A scene component of which one registers as the instance: the first one created. A later one
// destroys its whole scene object at once, from its own creation, so it never activates, starts
// or disturbs the instance (the reference that AddComponent or Instantiate returned for it is
// then dangling: keep a Handle if that matters). Nothing clears the instance; once its scene is
// unloaded it reads as nullptr and the next such component registers.
//
//   class StateMachine : public Kavora::Utilities::SingletonComponent<StateMachine> {
//   protected:
//       void OnSingletonCreate() override;  // in place of OnCreate
//   };
//
// OnCreate and OnDestroying are final: a derived class puts its creation code in
// OnSingletonCreate, which runs only on the component that became the instance, and its teardown
// in OnSingletonDestroying, which runs only where OnSingletonCreate ran.
template <class T>
class SingletonComponent : public Engine::Component {
public:
    // The registered component; nullptr before one was created or once it is destroyed.
    static T* Instance() { return instance_.Get(); }

protected:
    SingletonComponent() = default;

    virtual void OnSingletonCreate() {}
    virtual void OnSingletonDestroying() {}

    void OnCreate() final {
        static_assert(std::is_base_of_v<SingletonComponent, T>, "T derives from SingletonComponent<T>");
        T* self = dynamic_cast<T*>(this);
        if (self == nullptr) {
            Engine::Log::Error("A singleton component is not of the class it is the singleton of",
                               Object().Name());
            return;
        }
        if (T* existing = instance_.Get(); existing != nullptr && existing != self) {
            GetWorld().DestroyImmediate(Object());  // this component is gone afterwards
            return;
        }
        instance_ = self;
        singletonCreated_ = true;
        const Engine::Handle<Engine::Component> alive(this);
        OnSingletonCreate();
        if (alive != nullptr) {
            OnRegistered();
        }
    }

    // What a kind adds once its instance registered and ran its creation code.
    virtual void OnRegistered() {}

    void OnDestroying() final {
        if (singletonCreated_) {
            OnSingletonDestroying();
        }
    }

private:
    static inline Engine::Handle<T> instance_;
    bool singletonCreated_ = false;
};

}  // namespace Kavora::Utilities
