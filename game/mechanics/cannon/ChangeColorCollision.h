#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Color.h"
#include "engine/render/RenderFwd.h"

// An object painted by the first solid touch of an object of the detection layers (faded in when
// it starts transparent); later touches leave it as it is, but the message "ChangeSpriteColor"
// still recolours it at once.
class ChangeColorCollision : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Seconds of the fade out and of the colour tween of a faded paint.
    static constexpr double kFadeSeconds = 1.0;
    static constexpr double kTintSeconds = 1.3;

    // The object's sprite renderer, taken when created.
    Engine::Handle<Engine::SpriteRenderer> rend;
    std::uint32_t detectionLayer = 0;
    Engine::Color colorOnEnter{0.0f, 1.0f, 0.0f, 1.0f};
    // Starts transparent and fades its paint.
    bool useFade = false;
    // Painted already.
    bool coloredGood = false;

    // The receiver of the message "ChangeSpriteColor".
    void ChangeSpriteColor(Engine::Color color);

protected:
    void OnCreate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;

private:
    void Touched(const Engine::Collision& collision);
    void Paint();
};
