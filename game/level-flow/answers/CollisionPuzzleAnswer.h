#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/gestures/GesturesFwd.h"
#include "engine/physics/PhysicsFwd.h"
#include "game/level-flow/answers/PuzzleAnswer.h"

class TriggerDetector;

// An area that objects are pushed into: every arrival of an object on one of the detection
// layers submits, right when the object is one of the valid targets. Optionally the check is
// made only while a given object is held by a finger.
class CollisionPuzzleAnswer : public PuzzleAnswer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<TriggerDetector> detector;
    std::vector<Engine::Handle<Engine::SceneObject>> validTargets;
    // One bit per physics layer.
    std::uint32_t detectionLayer = 0;
    Engine::Handle<Engine::TouchSelectable> touchSelectable;
    bool onlyCheckWhenSelected = false;

    // Whether arrivals count now.
    bool Listening() const;

protected:
    void OnStart() override;

private:
    void Entered(TriggerDetector& area, Engine::Collider& other);
};
