#pragma once

#include "engine/core/Component.h"

namespace Demo {

// Turns its object steadily (the sun's rays).
class Spinner : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    float degreesPerSecond = 20.0f;

    ~Spinner() override;

protected:
    void OnFrame() override;
};

}  // namespace Demo
