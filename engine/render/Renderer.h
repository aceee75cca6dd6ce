#pragma once

#include "engine/render/RenderFwd.h"

namespace Engine {

// The drawing back end the platform supplies (SDL2 on the desktop). The render service hands it
// the world's draw list once per frame, in the render phase; the back end draws the UI itself.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void RenderWorld(const DrawList& list) = 0;
};

}  // namespace Engine
