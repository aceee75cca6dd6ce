#include "game/level-flow/answers/CollisionDetection.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/physics/Collision.h"

namespace {

const auto& registered =
    Engine::TypeRegistry::Instance().Register<CollisionDetection, Engine::Component>("CollisionDetection");
const auto& registeredInfo = Engine::TypeRegistry::Instance()
                                 .RegisterRecord<CollisionInfo>("CollisionInfo")
                                 .Field("tagCollision", &CollisionInfo::tagCollision);

}  // namespace

void CollisionDetection::OnCollisionEnter(const Engine::Collision& collision) {
    CollisionInfo info;
    if (collision.object != nullptr) {
        info.tagCollision = collision.object->Tag();
    }
    OnCollided.Raise(info);
}
