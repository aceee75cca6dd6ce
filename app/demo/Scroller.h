#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"

namespace Demo {

// Slides the texture of the raw image on its object through its material's "_Texture_ST" offset,
// in texture repeats per second (the ribbon under the title).
class Scroller : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Vector2 speed{0.25f, 0.0f};

    ~Scroller() override;

protected:
    void OnFrame() override;
};

}  // namespace Demo
