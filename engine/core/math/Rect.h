/*
 * A rectangle value that derives its far edges from corner and size, so changing x or y moves it
 * without resizing.
 */
#pragma once

#include "engine/core/math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle: minimum corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xMin, float yMin, float w, float h) : x(xMin), y(yMin), width(w), height(h) {}

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // Edges count as inside: with x = 2 and width = 3, p.x = 5 is contained. With width = -3 no
    // point is.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
