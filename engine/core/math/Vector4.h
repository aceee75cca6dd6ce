#pragma once

namespace Engine {

// Four floats: material vector properties such as "_Texture_ST" (scale x, scale y, offset x,
// offset y).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace Engine
