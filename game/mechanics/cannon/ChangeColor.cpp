/*
 * Tints a sprite according to what is inside the object's trigger, with both trigger callbacks
 * going through Paint.
 */
#include "game/mechanics/cannon/ChangeColor.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"

void ChangeColor::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ChangeColor, Engine::Component>("ChangeColor")
        .Field("detectionLayer", &ChangeColor::detectionLayer)
        .Field("colorOnStay", &ChangeColor::colorOnStay)
        .Field("colorOnExit", &ChangeColor::colorOnExit);
}

void ChangeColor::OnCreate() {
    rend =
        Engine::Handle<Engine::SpriteRenderer>(Object().GetComponentInChildren<Engine::SpriteRenderer>(true));
}

void ChangeColor::OnTriggerStay(Engine::Collider& other) {
    Paint(other, colorOnStay);
}

void ChangeColor::OnTriggerExit(Engine::Collider& other) {
    // One matching object leaving is enough for the exit colour; if another is still inside, its
    // next stay call paints the zone again.
    Paint(other, colorOnExit);
}

void ChangeColor::Paint(Engine::Collider& other, Engine::Color color) {
    Engine::SpriteRenderer* renderer = rend.Get();
    // The default mask 0 has no bit set, so nothing matches until detectionLayer is given.
    if (renderer != nullptr && Engine::LayerMask::Contains(detectionLayer, other.Object().Layer())) {
        renderer->SetTint(color);
    }
}
