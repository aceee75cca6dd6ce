#pragma once

#include "engine/core/Component.h"
#include "engine/core/events/Event.h"
#include "game/level-flow/answers/CollisionInfo.h"

// A 2D body reporting the tag of whatever it begins to collide with.
class CollisionDetection : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Event<const CollisionInfo&> OnCollided;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};
