#include "engine/core/math/Vector3.h"

#include <algorithm>

namespace Engine {
namespace {

// Directions closer than this are taken as one (no turn) or as opposite (a turn about any axis).
constexpr float kParallel = 1e-6f;

// A unit vector at right angles to the unit vector `v`.
Vector3 Perpendicular(Vector3 v) {
    const Vector3 axis = std::abs(v.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    return Vector3::Cross(v, axis).Normalized();
}

}  // namespace

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    const float lengthA = a.Length();
    const float lengthB = b.Length();
    if (lengthA <= 1e-6f || lengthB <= 1e-6f) {
        return Lerp(a, b, t);
    }
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float cosine = std::clamp(Dot(from, to), -1.0f, 1.0f);
    const float length = lengthA + (lengthB - lengthA) * t;
    if (cosine > 1.0f - kParallel) {
        return from * length;
    }
    const float angle = std::acos(cosine);
    // The direction towards `to` within the plane of the turn (any plane for opposite vectors).
    const Vector3 across =
        cosine < -1.0f + kParallel ? Perpendicular(from) : (to - from * cosine).Normalized();
    const float turned = angle * t;
    return (from * std::cos(turned) + across * std::sin(turned)) * length;
}

}  // namespace Engine
