/*
 * Picks a world's main camera and converts between screen pixels and world units. One scale, taken
 * from the screen's height, serves both axes, and only the object's position enters the
 * conversions, not its rotation.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"

namespace Engine {

void Camera::RegisterType(TypeRegistry& registry) {
    registry.Register<Camera, Component>("Camera")
        .Field("halfHeight", &Camera::halfHeight)
        .Field("background", &Camera::background);
}

Camera* Camera::Main(World& world) {
    Camera* first = nullptr;
    for (Camera* camera : world.FindComponents<Camera>()) {
        if (!camera->Enabled()) {
            continue;
        }
        if (camera->Object().CompareTag("MainCamera")) {
            return camera;
        }
        // Remembered only as a fallback: a tagged camera later in the list still wins.
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

Vector2 Camera::ScreenSize() const {
    const Vector2 size = Input::Of(GetWorld()).ScreenSize();
    // A side of zero or less counts as one pixel, which keeps the divisions by height finite.
    return {size.x > 0 ? size.x : 1.0f, size.y > 0 ? size.y : 1.0f};
}

float Camera::HalfWidth() const {
    const Vector2 size = ScreenSize();
    return halfHeight * size.x / size.y;
}

Vector3 Camera::ScreenToWorld(Vector2 screen, float depth) const {
    const Vector2 size = ScreenSize();
    const Vector3 eye = GetTransform().Position();
    // With halfHeight 5 and a screen 1000 pixels high this is 0.01, so a point 100 pixels right of
    // the centre lies 1 unit right of the eye.
    const float unitsPerPixel = 2.0f * halfHeight / size.y;
    return {eye.x + (screen.x - size.x / 2.0f) * unitsPerPixel,
            eye.y + (screen.y - size.y / 2.0f) * unitsPerPixel, depth};
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
    const Vector2 size = ScreenSize();
    const Vector3 eye = GetTransform().Position();
    const float pixelsPerUnit = size.y / (2.0f * halfHeight);
    return {(world.x - eye.x) * pixelsPerUnit + size.x / 2.0f,
            (world.y - eye.y) * pixelsPerUnit + size.y / 2.0f};
}

}  // namespace Engine
