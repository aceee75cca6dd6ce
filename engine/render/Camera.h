#pragma once

#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

// An orthographic camera looking along +z from its object's position. `halfHeight` is half the
// visible height in world units; the width follows the screen's aspect ratio. Screen positions
// are pixels from the bottom-left corner.
class Camera : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    float halfHeight = 5.0f;
    Color background{0.12f, 0.14f, 0.2f, 1.0f};

    // The camera tagged "MainCamera", else the first active camera; nullptr when there is none.
    static Camera* Main(World& world);

    Vector3 ScreenToWorld(Vector2 screen, float depth = 0.0f) const;
    Vector2 WorldToScreen(Vector3 world) const;
    // Visible width in world units for the current screen.
    float HalfWidth() const;

private:
    Vector2 ScreenSize() const;
};

}  // namespace Engine
