#pragma once

#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Kavora::Utilities {

// Like SingletonComponent, and the registered instance survives scene changes: on registering,
// its scene object is moved to the top level and kept across scenes. A later component (the boot
// scene loaded again) destroys its own scene object at once, so the first instance keeps its
// state; the reference that AddComponent or Instantiate returned for it is then dangling.
//
// OnCreate and OnDestroying are final: a derived class puts its creation code in
// OnSingletonCreate, which runs only on the component that became the instance (before its
// object is moved to the top level), and its teardown in OnSingletonDestroying, which runs only
// where OnSingletonCreate ran.
template <class T>
class SingletonPersistent : public Engine::Component {
public:
    // The registered component; nullptr before one was created or once it is destroyed.
    static T* Instance() { return instance_.Get(); }

protected:
    SingletonPersistent() = default;

    virtual void OnSingletonCreate() {}
    virtual void OnSingletonDestroying() {}

    void OnCreate() final {
        static_assert(std::is_base_of_v<SingletonPersistent, T>, "T derives from SingletonPersistent<T>");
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
        if (alive == nullptr) {
            return;
        }
        // Moving the object may bring its other components up to date (their OnActivate): after
        // the derived class's creation code, so that its OnActivate sees a created instance.
        GetTransform().SetParent(nullptr);
        GetWorld().KeepAcrossScenes(Object());
    }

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
