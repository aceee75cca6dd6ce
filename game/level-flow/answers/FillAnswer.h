#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/tween/TweenHandle.h"
#include "game/level-flow/answers/PuzzleAnswer.h"

class TriggerDetector;

// A set of zones that must all be occupied at the same time: from the first moment they are,
// a timer fills the progress over limitTimeColliding seconds and then submits the answer, as
// right, once. The timer is never cancelled, even when zones empty again. A zone counts as
// occupied from its second stay report on (a detector marks itself after its listeners).
class FillAnswer : public PuzzleAnswer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<Engine::Handle<TriggerDetector>> detectors;
    bool submited = false;
    // All zones were occupied together at least once.
    bool allColliding = false;
    // One bit per physics layer: only objects on these layers count.
    std::uint32_t detectionLayer = 0;
    float limitTimeColliding = 3.0f;
    // The running fill timer, if any.
    Engine::TweenHandle timerTween;

protected:
    void OnStart() override;

private:
    void Stayed(TriggerDetector& zone, Engine::Collider& other);
    bool AllZonesOccupied() const;
    void StartTimer();
};
