#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderFwd.h"

class SlingShot;

// The basketball's aiming dots: while the pouch is held they trace the start of the throw from the
// pouch (launch speed StartPower × Power, the 2D gravity), spreading out along the path; when it is
// not held they are hidden.
class TrajectoryBasketball : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<SlingShot> sling;
    std::vector<Engine::Handle<Engine::SpriteRenderer>> dots;
    float separation = 0.06f;
    // Grows by 0.05 per dot within a frame; 0 between frames.
    float timeM = 0.0f;

protected:
    void OnFrame() override;
};
