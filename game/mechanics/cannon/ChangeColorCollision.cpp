/*
 * Paints a sprite once, on the first solid touch by an object of the detection layers. Enter and
 * stay both lead to Touched, which filters, paints and then sets coloredGood so that later
 * contacts are ignored.
 */
#include "game/mechanics/cannon/ChangeColorCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"

void ChangeColorCollision::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ChangeColorCollision, Engine::Component>("ChangeColorCollision")
        .Field("detectionLayer", &ChangeColorCollision::detectionLayer)
        .Field("colorOnEnter", &ChangeColorCollision::colorOnEnter)
        .Field("useFade", &ChangeColorCollision::useFade)
        .Field("coloredGood", &ChangeColorCollision::coloredGood)
        .Method("ChangeSpriteColor", &ChangeColorCollision::ChangeSpriteColor);
}

void ChangeColorCollision::OnCreate() {
    rend =
        Engine::Handle<Engine::SpriteRenderer>(Object().GetComponentInChildren<Engine::SpriteRenderer>(true));
    if (Engine::SpriteRenderer* renderer = rend.Get(); renderer != nullptr && useFade) {
        // Only the alpha is cleared, so a fading sprite starts invisible but keeps its red, green
        // and blue.
        Engine::Color clear = renderer->GetTint();
        clear.a = 0.0f;
        renderer->SetTint(clear);
    }
}

// Sets the colour directly and leaves coloredGood alone, so a later touch can still paint over it.
void ChangeColorCollision::ChangeSpriteColor(Engine::Color color) {
    if (Engine::SpriteRenderer* renderer = rend.Get()) {
        renderer->SetTint(color);
    }
}

void ChangeColorCollision::OnCollisionEnter(const Engine::Collision& collision) {
    Touched(collision);
}

void ChangeColorCollision::OnCollisionStay(const Engine::Collision& collision) {
    Touched(collision);
}

void ChangeColorCollision::Touched(const Engine::Collision& collision) {
    // The flag comes first, which ends the repeated stay calls early, and the null test must come
    // before the layer is read. As coloredGood is a registered field, a scene that sets it to true
    // makes the object ignore touches from the start.
    if (coloredGood || collision.object == nullptr ||
        !Engine::LayerMask::Contains(detectionLayer, collision.object->Layer())) {
        return;
    }
    Paint();
    // Set even if Paint found no renderer, so painting is tried only once.
    coloredGood = true;
}

// A faded paint runs both tweens at once: the fade out over a second and the colour over 1.3 s.
void ChangeColorCollision::Paint() {
    Engine::SpriteRenderer* renderer = rend.Get();
    if (renderer == nullptr) {
        return;
    }
    // Without the fade the whole colour, alpha included, is applied at once.
    if (!useFade) {
        renderer->SetTint(colorOnEnter);
        return;
    }
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(GetWorld());
    tweens.Opacity(*renderer, 0.0f, kFadeSeconds);
    tweens.Tint(*renderer, colorOnEnter, kTintSeconds);
}
