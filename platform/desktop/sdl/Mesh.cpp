#include "platform/desktop/sdl/Mesh.h"

#include <cmath>
#include <cstddef>

namespace Desktop {

namespace {

bool Vertical(Engine::Vector2 from, Engine::Vector2 to) {
    return std::abs(to.x - from.x) <= 1e-3f * std::abs(to.y - from.y);
}

bool Horizontal(Engine::Vector2 from, Engine::Vector2 to) {
    return std::abs(to.y - from.y) <= 1e-3f * std::abs(to.x - from.x);
}

// An upright rectangle on the screen whose texture runs across it a quarter turned: the
// texture's u changes along an edge that is vertical on the screen.
bool QuarterTurned(const std::array<Vertex, 4>& c) {
    const bool upright =
        (Vertical(c[0].position, c[1].position) && Horizontal(c[1].position, c[2].position)) ||
        (Horizontal(c[0].position, c[1].position) && Vertical(c[1].position, c[2].position));
    if (!upright) {
        return false;
    }
    const auto uAlong = [&c](std::size_t from, std::size_t to) { return c[to].uv.x != c[from].uv.x; };
    return (uAlong(0, 1) && Vertical(c[0].position, c[1].position)) ||
           (uAlong(1, 2) && Vertical(c[1].position, c[2].position));
}

Vertex Centre(const std::array<Vertex, 4>& c) {
    const auto mid = [](Engine::Vector2 a, Engine::Vector2 b) {
        return Engine::Vector2{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    Vertex centre = c[0];
    centre.position = mid(c[0].position, c[2].position);
    centre.uv = mid(c[0].uv, c[2].uv);
    centre.color = {(c[0].color.r + c[2].color.r) / 2, (c[0].color.g + c[2].color.g) / 2,
                    (c[0].color.b + c[2].color.b) / 2, (c[0].color.a + c[2].color.a) / 2};
    return centre;
}

}  // namespace

void Mesh::AddQuad(const std::array<Vertex, 4>& corners) {
    // SDL's software renderer (offscreen runs, screenshots) draws two triangles that make an
    // upright rectangle as a copied rectangle, and mirrors a texture turned a quarter in it; four
    // triangles round the centre it draws as triangles, the right way round.
    if (QuarterTurned(corners)) {
        AddFan(Centre(corners), {corners[0], corners[1], corners[2], corners[3], corners[0]});
        return;
    }
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        indices.push_back(first + i);
    }
}

// The ring is left open: 3 points give the triangles 0, 1, 2 and 0, 2, 3, and a full circle must
// repeat its first point.
void Mesh::AddFan(const Vertex& centre, const std::vector<Vertex>& ring) {
    if (ring.size() < 2) {
        return;
    }
    const int first = static_cast<int>(vertices.size());
    vertices.push_back(centre);
    vertices.insert(vertices.end(), ring.begin(), ring.end());
    for (int i = 1; i < static_cast<int>(ring.size()); ++i) {
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
}

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
}

}  // namespace Desktop
