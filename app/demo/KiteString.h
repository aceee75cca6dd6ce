#pragma once

#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"

namespace Demo {

// Keeps the line renderer on its object strung from one object to another, sagging a little in
// the middle, wherever they move (the kite's string).
class KiteString : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::SceneObject> from;
    Engine::Handle<Engine::SceneObject> to;
    float sag = 0.4f;
    int segments = 12;

    ~KiteString() override;

protected:
    void OnLateFrame() override;
};

}  // namespace Demo
