/*
 * Collects triangles by texture and draws each batch with SDL_RenderGeometry. A batch goes out
 * when For gets another texture or Flush is called, so the last one needs a Flush.
 */
#include "platform/desktop/sdl/MeshPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Desktop {
namespace {

Uint8 ToByte(float channel) {
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    return static_cast<Uint8>(clamped * 255.0f + 0.5f);
}

}  // namespace

// The reference is to the same mesh each time; finish appending before asking for another texture.
Mesh& MeshPainter::For(SDL_Texture* texture) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    return mesh_;
}

void MeshPainter::Flush() {
    if (mesh_.Empty()) {
        mesh_.Clear();
        return;
    }
    // The flip uses the viewport height at this moment, so flush before changing the viewport.
    const float height = static_cast<float>(viewport_.height);
    converted_.clear();
    converted_.reserve(mesh_.vertices.size());
    for (const Vertex& v : mesh_.vertices) {
        converted_.push_back({{v.position.x, height - v.position.y},
                              {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                              {v.uv.x, v.uv.y}});
    }
    // A failed batch is dropped and still counted; only the first failure is logged.
    if (SDL_RenderGeometry(renderer_, texture_, converted_.data(), static_cast<int>(converted_.size()),
                           mesh_.indices.data(), static_cast<int>(mesh_.indices.size())) != 0 &&
        !failureLogged_) {
        failureLogged_ = true;
        Engine::Log::Error(std::string("triangles cannot be drawn: ") + SDL_GetError());
    }
    ++drawCalls_;
    mesh_.Clear();
}

}  // namespace Desktop
