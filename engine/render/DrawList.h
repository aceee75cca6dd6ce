#pragma once

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/RenderFwd.h"

namespace Engine {

// What the main camera sees, in world units.
struct CameraView {
    Vector3 position;
    float halfHeight = 5.0f;
    float halfWidth = 5.0f;
    Color background;
};

// A sprite to draw: a textured quad. `corners` are where the texture rectangle's bottom-left,
// bottom-right, top-right and top-left corners land in the world, with the object's whole
// transform and the flips applied; a back end that draws rotated rectangles can use position,
// rotation, scale, size, pivot and the flips instead.
struct SpriteDraw {
    // nullptr: a plain rectangle of `color`.
    const Texture* texture = nullptr;
    // Pixels of the texture from its top-left corner (image rows), as blitting wants them.
    Rect sourceRect;
    // The sprite's size in world units before the object's scale, and its pivot as a fraction of it.
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
    Vector3 position;
    float rotation = 0.0f;  // degrees about z
    Vector2 scale{1.0f, 1.0f};
    std::array<Vector2, 4> corners{};
    Color color;
    bool flipX = false;
    bool flipY = false;
    const Material* material = nullptr;
};

// A polyline with a width and colour that run linearly from its first point to its last.
struct LineDraw {
    std::vector<Vector3> points;  // world space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    const Material* material = nullptr;
};

// One thing to draw, in the order the list holds them (later on top).
struct DrawItem {
    int sortingOrder = 0;
    // The object's world z; farther (larger) first within one sorting order.
    float depth = 0.0f;
    std::variant<SpriteDraw, LineDraw> shape;
};

// The world as the renderer draws it in one frame: the camera, then the items back to front, by
// sorting order (lowest first), then depth (farthest first), then the order of their objects.
// Texture and material pointers are valid during the renderer's call only.
struct DrawList {
    // Absent when the scene has no camera; then there are no items either.
    std::optional<CameraView> camera;
    std::vector<DrawItem> items;
};

}  // namespace Engine
