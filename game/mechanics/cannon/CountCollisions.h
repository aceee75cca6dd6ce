#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsFwd.h"

class FillAnswer;
class TriggerDetector;

// An overflow area: it counts the objects of the detection layers that enter it and, once the
// count has reached the limit, answers every entry with a wrong submission of the fill answer,
// given a little longer than the fill answer's own timer.
class CountCollisions : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Seconds added to the fill answer's timer before the wrong submission.
    static constexpr double kGrace = 1.5;

    std::int32_t limitCollision = 0;
    Engine::Handle<TriggerDetector> detector;
    Engine::Handle<FillAnswer> answer;
    std::uint32_t detectionLayer = 0;
    std::int32_t countTriggered = 0;

    void SendLose();

protected:
    void OnStart() override;

private:
    void Entered(TriggerDetector& area, Engine::Collider& other);
};
