/*
 * Picks a random sprite when the object starts and puts it on a sprite renderer found on the
 * object or its children.
 */
#include "game/mechanics/cannon/PopCornObject.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

void PopCornObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<PopCornObject, Engine::Component>("PopCornObject")
        .Field("sprites", &PopCornObject::sprites)
        .Field("useRandomSprite", &PopCornObject::useRandomSprite);
}

void PopCornObject::OnStart() {
    spriteRender =
        Engine::Handle<Engine::SpriteRenderer>(Object().GetComponentInChildren<Engine::SpriteRenderer>(true));
    Engine::SpriteRenderer* renderer = spriteRender.Get();
    if (renderer == nullptr || !useRandomSprite || sprites.empty()) {
        return;
    }
    // The draw relies on Range leaving out its upper bound: three sprites give Range(0, 3), and
    // the index must stay within 0 to 2. An empty list has already returned above.
    const auto count = static_cast<std::int32_t>(sprites.size());
    renderer->sprite = sprites[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, count))];
}
