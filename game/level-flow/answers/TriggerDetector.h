#pragma once

#include "engine/core/Component.h"
#include "engine/core/events/Event.h"
#include "engine/physics/PhysicsFwd.h"

// A 2D trigger area on its object reporting what enters it, stays in it (once per physics step
// for each collider inside) and leaves it. Listeners run first, then the detector's own state
// changes: on the first stay report a listener still reads `colliding` as false.
class TriggerDetector : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Event<TriggerDetector&, Engine::Collider&> OnTriggerEntered;
    Engine::Event<TriggerDetector&, Engine::Collider&> OnTriggerExited;
    Engine::Event<TriggerDetector&, Engine::Collider&> OnTriggerStayed;
    // Something has been reported inside since the last exit (of anything).
    bool colliding = false;
    // Stay time accumulated since the last exit, in seconds of physics steps.
    float timeColliding = 0.0f;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};
