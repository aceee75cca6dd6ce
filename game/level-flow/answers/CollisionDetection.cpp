/*
 * Turns the start of a collision into a small record and raises it for subscribers, holding no
 * state between collisions.
 */
#include "game/level-flow/answers/CollisionDetection.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Collision.h"

void CollisionDetection::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CollisionDetection, Engine::Component>("CollisionDetection");
}

void CollisionInfo::RegisterType(Engine::TypeRegistry& registry) {
    registry.RegisterRecord<CollisionInfo>("CollisionInfo")
        .Field("tagCollision", &CollisionInfo::tagCollision);
}

void CollisionDetection::OnCollisionEnter(const Engine::Collision& collision) {
    CollisionInfo info;
    // Without an object the tag stays empty, but the event is still raised, so listeners must
    // accept an empty tag.
    if (collision.object != nullptr) {
        info.tagCollision = collision.object->Tag();
    }
    OnCollided.Raise(info);
}
