/*
 * Offers one-shot position changes that can be called by name. Each one writes the world position
 * at once, and there is no work per frame.
 */
#include "game/mechanics/movement/TranslateObjectUtil.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"

void TranslateObjectUtil::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TranslateObjectUtil, Engine::Component>("TranslateObjectUtil")
        .Field("targetPos", &TranslateObjectUtil::targetPos)
        .Method("TranslateToTargetPos", &TranslateObjectUtil::TranslateToTargetPos)
        .Method("TranslateX", &TranslateObjectUtil::TranslateX)
        .Method("TranslateY", &TranslateObjectUtil::TranslateY)
        .Method("TranslateZ", &TranslateObjectUtil::TranslateZ);
}

// targetPos is read at the time of the call, so it can be changed between calls.
void TranslateObjectUtil::TranslateToTargetPos() {
    GetTransform().SetPosition(targetPos);
}

// The value is an absolute coordinate, not a distance: from (1, 2, 3), TranslateX(5) gives (5, 2,
// 3).
void TranslateObjectUtil::TranslateX(float x) {
    Engine::Vector3 position = GetTransform().Position();
    position.x = x;
    GetTransform().SetPosition(position);
}

void TranslateObjectUtil::TranslateY(float y) {
    Engine::Vector3 position = GetTransform().Position();
    position.y = y;
    GetTransform().SetPosition(position);
}

void TranslateObjectUtil::TranslateZ(float z) {
    Engine::Vector3 position = GetTransform().Position();
    position.z = z;
    GetTransform().SetPosition(position);
}
