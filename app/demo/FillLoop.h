#pragma once

#include "engine/core/Component.h"
#include "engine/core/tasks/Task.h"

namespace Demo {

// Fills the image on its object from empty to full with a tween, again and again, with a short
// rest when full (the round timer).
class FillLoop : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    float duration = 3.0f;
    float rest = 0.5f;

    ~FillLoop() override;

protected:
    void OnStart() override;

private:
    Engine::Task Loop();
};

}  // namespace Demo
