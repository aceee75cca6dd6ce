/*
 * Turns the enabled sprites and lines of a world into one sorted list of plain draw data and
 * passes it to the renderer. Render asks BuildDrawList for the list, which takes the view from the
 * main camera, walks the components once, converts them through SpriteItem or LineItem and sorts
 * the result. The items hold raw pointers to textures and materials that the sprites and renderer
 * components own, so a list has to be used while those are alive.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// A depth that sorts: NaN would break the ordering.
float Depth(const Transform& transform) {
    const float z = transform.Position().z;
    return std::isnan(z) ? 0.0f : z;
}

CameraView ViewOf(const Camera& camera) {
    return {camera.GetTransform().Position(), camera.halfHeight, camera.HalfWidth(), camera.background};
}

// The sprite's rectangle in pixels from the texture's top-left corner.
Rect SourceRect(const Sprite& sprite) {
    const Rect rect = sprite.PixelRect();
    const Texture* texture = sprite.GetTexture().get();
    // With no texture there is no height to turn y against, so the rectangle passes through
    // unchanged.
    if (texture == nullptr) {
        return rect;
    }
    // Sprite rectangles count y up from the bottom and the result counts it down from the top. In
    // a texture 64 high, a rectangle at y 10 with height 20 starts at 64 - 10 - 20 = 34.
    return {rect.x, static_cast<float>(texture->Height()) - rect.y - rect.height, rect.width, rect.height};
}

DrawItem SpriteItem(const SpriteRenderer& renderer) {
    // Needs a renderer with a sprite: the pointer is followed unchecked here, and BuildDrawList
    // tests it before calling.
    const Sprite& sprite = *renderer.sprite;
    const Transform& transform = renderer.GetTransform();
    SpriteDraw draw;
    draw.texture = sprite.GetTexture().get();
    draw.sourceRect = SourceRect(sprite);
    draw.size = sprite.WorldSize();
    draw.pivot = sprite.Pivot();
    draw.position = transform.Position();
    draw.rotation = transform.Rotation();
    draw.scale = transform.LossyScale().XY();
    draw.color = renderer.color;
    draw.flipX = renderer.flipX;
    draw.flipY = renderer.flipY;
    draw.material = renderer.material.get();
    // Corners in the object's space about the pivot; a flip mirrors them through it.
    const float left = -draw.pivot.x * draw.size.x;
    const float right = (1.0f - draw.pivot.x) * draw.size.x;
    const float bottom = -draw.pivot.y * draw.size.y;
    const float top = (1.0f - draw.pivot.y) * draw.size.y;
    // The pivot is the origin of these corners, so changing a sign mirrors about it. With pivot x
    // 0.25 and width 4, left and right are -1 and 3; flipped they become 1 and -3.
    const float mirrorX = draw.flipX ? -1.0f : 1.0f;
    const float mirrorY = draw.flipY ? -1.0f : 1.0f;
    const std::array<Vector2, 4> local{Vector2{left, bottom}, Vector2{right, bottom}, Vector2{right, top},
                                       Vector2{left, top}};
    for (std::size_t i = 0; i < local.size(); ++i) {
        // The index keeps its meaning under a flip: corner 0 belongs to the picture's bottom-left
        // even when it lands elsewhere, so texture coordinates need no second flip.
        draw.corners[i] = transform.TransformPoint({local[i].x * mirrorX, local[i].y * mirrorY, 0.0f}).XY();
    }
    return {renderer.sortingOrder, Depth(transform), std::move(draw)};
}

DrawItem LineItem(const LineRenderer& renderer) {
    LineDraw draw;
    draw.points = renderer.WorldPoints();
    draw.startWidth = renderer.startWidth;
    draw.endWidth = renderer.endWidth;
    draw.startColor = renderer.startColor;
    draw.endColor = renderer.endColor;
    draw.material = renderer.material.get();
    // A line sorts by the depth of its object, not by the depth of its points.
    return {renderer.sortingOrder, Depth(renderer.GetTransform()), std::move(draw)};
}

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(&world) {}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Of(World& world) {
    return world.SystemOf<RenderSystem>();
}

DrawList RenderSystem::BuildDrawList() const {
    DrawList list;
    const Camera* camera = Camera::Main(*world_);
    // Without a main camera the list has neither a view nor items.
    if (camera == nullptr) {
        return list;
    }
    list.camera = ViewOf(*camera);
    // One pass, so that items of equal order and depth keep the order of their objects.
    for (const Component* component : world_->FindComponents<Component>()) {
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component)) {
            if (sprite->sprite) {
                list.items.push_back(SpriteItem(*sprite));
            }
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(component)) {
            // One point makes no segment, so such a line is left out.
            if (line->points.size() >= 2) {
                list.items.push_back(LineItem(*line));
            }
        }
    }
    std::stable_sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        // Greater depth comes first, so nearer items are painted over farther ones. Order and
        // depth pairs (1, 0), (0, -1), (0, 5) come out as (0, 5), (0, -1), (1, 0).
        return a.depth > b.depth;
    });
    return list;
}

void RenderSystem::Render() {
    if (renderer_) {
        renderer_->RenderWorld(BuildDrawList());
    }
}

}  // namespace Engine
