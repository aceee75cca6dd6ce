#pragma once

#include "engine/core/World.h"
#include "game/sdk/singletons/SingletonComponent.h"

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
class SingletonPersistent : public SingletonComponent<T> {
protected:
    SingletonPersistent() = default;

private:
    // Moving the object may bring its other components up to date (their OnActivate): after the
    // derived class's creation code, so that its OnActivate sees a created instance.
    void OnRegistered() final {
        this->GetTransform().SetParent(nullptr);
        this->GetWorld().KeepAcrossScenes(this->Object());
    }
};

}  // namespace Kavora::Utilities
