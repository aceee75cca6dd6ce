#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

#include "platform/desktop/sdl/Letterbox.h"
#include "platform/desktop/sdl/Mesh.h"

namespace Desktop {

// Hands triangles to SDL: positions on the game's screen (y up) become positions in the
// letterbox viewport (y down). Triangles queued one after another with the same texture are
// drawn in one call; a change of texture draws what was queued first, so the order holds.
class MeshPainter {
public:
    explicit MeshPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    void SetViewport(const PixelRect& viewport) { viewport_ = viewport; }
    // The mesh to append triangles to that are drawn with this texture (nullptr: plain colour).
    Mesh& For(SDL_Texture* texture);
    // Draws what is queued.
    void Flush();
    // SDL draw calls made so far.
    std::size_t DrawCalls() const { return drawCalls_; }

private:
    SDL_Renderer* renderer_;
    PixelRect viewport_;
    SDL_Texture* texture_ = nullptr;
    Mesh mesh_;
    std::vector<SDL_Vertex> converted_;
    std::size_t drawCalls_ = 0;
    bool failureLogged_ = false;
};

}  // namespace Desktop
