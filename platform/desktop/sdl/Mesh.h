#pragma once

#include <array>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

namespace Desktop {

// A corner of a triangle: where it lands on the game's screen (pixels from the bottom-left, y
// up), its colour (which multiplies the texture's) and its texture coordinates (0..1 from the
// texture's top-left corner).
struct Vertex {
    Engine::Vector2 position;
    Engine::Color color;
    Engine::Vector2 uv;
};

// Triangles to draw with one texture (or none): what the drawing code builds and the painter
// hands to SDL in one call.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    // Two triangles through four corners given in order round the edge.
    void AddQuad(const std::array<Vertex, 4>& corners);
    // Triangles from `centre` to each pair of neighbouring points of `ring`.
    void AddFan(const Vertex& centre, const std::vector<Vertex>& ring);
    bool Empty() const { return indices.empty(); }
    void Clear();
};

}  // namespace Desktop
