#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/tasks/Task.h"

namespace Demo {

// Floats its object back and forth by `offset` from where it starts, with eased tweens (the kite).
class Hover : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Vector3 offset{0.0f, 0.3f, 0.0f};
    // Seconds for one way.
    float duration = 1.4f;

    ~Hover() override;

protected:
    void OnStart() override;

private:
    Engine::Task Loop();
};

}  // namespace Demo
