#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsFwd.h"

class TriggerDetector;

// A checkpoint: when its one object enters the area, the object is put back at the return place,
// parked there as its child, without gravity and at rest, until something else moves it.
class CheckPointManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<TriggerDetector> triggerDetector;
    Engine::Handle<Engine::SceneObject> objectReturn;
    Engine::Handle<Engine::SceneObject> placeToReturn;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Entered(TriggerDetector& area, Engine::Collider& other);

    TriggerDetector* subscribed_ = nullptr;
};
