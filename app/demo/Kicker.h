#pragma once

#include "engine/core/Component.h"

namespace Demo {

// Sends the ball on its object flying: when it is pressed, and on its own once it has rested on
// the ground for a while, so the physics keeps showing.
class Kicker : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    float kickSpeed = 7.0f;
    float sideSpeed = 1.5f;
    float restSeconds = 1.5f;

    ~Kicker() override;
    void Kick();

protected:
    void OnPressBegin() override;
    void OnFrame() override;

private:
    float rested_ = 0.0f;
};

}  // namespace Demo
