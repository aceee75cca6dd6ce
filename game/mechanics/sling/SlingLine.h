#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/RenderFwd.h"

class SlingShot;

// The sling's dots: while the pointer is held they follow the throw (at the previews' speed, under
// the 2D gravity) from a point just ahead of the pouch, spreading out along the path; when the
// pointer is up they stay where they were.
class SlingLine : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<SlingShot> sling;
    std::vector<Engine::Handle<Engine::SpriteRenderer>> spt;
    // Where the dots start.
    Engine::Vector2 endPos{};
    // Grows by 0.03 per dot within a frame; 0 between frames.
    float timeM = 0.0f;

protected:
    void OnFrame() override;
};
