/*
 * Appends shapes to shared vertex and index lists, counting new indices from the vertices already
 * there.
 */
#include "platform/desktop/sdl/Mesh.h"

namespace Desktop {

void Mesh::AddQuad(const std::array<Vertex, 4>& corners) {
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
