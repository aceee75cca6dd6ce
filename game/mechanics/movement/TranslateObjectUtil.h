#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

// Puts its object at a world position, or sets one world coordinate, from scene events.
class TranslateObjectUtil : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Vector3 targetPos{};

    void TranslateToTargetPos();
    void TranslateX(float x);
    void TranslateY(float y);
    void TranslateZ(float z);
};
