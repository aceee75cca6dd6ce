#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Color.h"
#include "engine/render/RenderFwd.h"

// A zone that lights up while an object of the detection layers stays in it.
class ChangeColor : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // The object's sprite renderer, taken when created.
    Engine::Handle<Engine::SpriteRenderer> rend;
    std::uint32_t detectionLayer = 0;
    Engine::Color colorOnStay{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color colorOnExit = Engine::Color::White();

protected:
    void OnCreate() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Paint(Engine::Collider& other, Engine::Color color);
};
