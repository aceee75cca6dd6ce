/*
 * Builds shapes as closures that map a point to a signed distance in pixels: negative inside, zero
 * on the outline, positive outside. The basic shapes capture their measurements by value, and the
 * combining functions take over other closures, so a result depends on none of its arguments
 * staying alive. A combined shape is evaluated from the outside in: each wrapper either shifts the
 * point before asking the inner shape or changes the distance that comes back. The y axis points
 * down, as on the canvas.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ArtKit::Shapes {
namespace {

float Length(Vec v) {
    return std::hypot(v.x, v.y);
}
float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
Vec Sub(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Sdf Circle(Vec centre, float radius) {
    return [=](Vec p) { return Length(Sub(p, centre)) - radius; };
}

Sdf Ellipse(Vec centre, float radiusX, float radiusY) {
    // Scaled-circle approximation; exact on the outline, which is all anti-aliasing needs.
    return [=](Vec p) {
        const Vec q{(p.x - centre.x) / radiusX, (p.y - centre.y) / radiusY};
        const float k0 = Length(q);
        const float k1 = Length({q.x / radiusX, q.y / radiusY});
        // On the outline k0 is 1, so the result is 0. With radii 10 and 5, a point 12 to the right
        // gives k0 = 1.2 and k1 = 0.12, hence 2. At the centre both are 0, and the branch avoids
        // dividing 0 by 0.
        return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radiusX, radiusY);
    };
}

Sdf Box(Vec centre, Vec half, float radius) {
    return [=](Vec p) {
        // Measures to a box shrunk by `radius`, then takes `radius` off again, which rounds the
        // corners and keeps the outer size. With half size 10 and radius 3, a point 12 to the
        // right gives qx = 5 and a distance of 2.
        const float qx = std::abs(p.x - centre.x) - half.x + radius;
        const float qy = std::abs(p.y - centre.y) - half.y + radius;
        return Length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf Capsule(Vec a, Vec b, float radius) {
    return [=](Vec p) {
        const Vec pa = Sub(p, a);
        const Vec ba = Sub(b, a);
        const float length = Dot(ba, ba);
        // `length` is the squared length. Clamping makes the end points the nearest spots beyond
        // the line, hence the round ends; if `a` equals `b` the shape is a circle.
        const float h = length > 0 ? std::clamp(Dot(pa, ba) / length, 0.0f, 1.0f) : 0.0f;
        return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
    };
}

Sdf Polygon(std::vector<Vec> points) {
    return [points = std::move(points)](Vec p) {
        // Needs at least one corner. Distances stay squared until the single root at the end.
        float distance = Dot(Sub(p, points[0]), Sub(p, points[0]));
        float sign = 1;
        // `j` trails `i` and starts at the last corner, so the closing edge is included without
        // repeating a point.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
            const Vec e = Sub(points[j], points[i]);
            const Vec w = Sub(p, points[i]);
            const float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            const Vec b{w.x - e.x * h, w.y - e.y * h};
            distance = std::min(distance, Dot(b, b));
            // Each edge crossed by a horizontal ray from `p` flips the sign, so an odd count means
            // inside, whichever way the corners run. Pairing >= with < counts a corner shared by
            // two edges once.
            const bool c1 = p.y >= points[i].y;
            const bool c2 = p.y < points[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                sign = -sign;
            }
        }
        return sign * std::sqrt(distance);
    };
}

Sdf Star(Vec centre, float outer, float inner, int points, float rotationDegrees) {
    std::vector<Vec> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting 90 degrees points the first outer corner up. Five points give ten corners,
        // 36 degrees apart.
        const float angle = (rotationDegrees - 90) * kRadians + i * std::numbers::pi_v<float> / points;
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back({centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius});
    }
    return Polygon(std::move(corners));
}

Sdf Heart(Vec centre, float size) {
    // Unit heart from its tip (y = 0) up to about y = 1.05, about 1.2 wide; y grows upwards.
    const float s = size / 1.2f;
    const Vec tip{centre.x, centre.y + 0.52f * s};
    return [=](Vec point) {
        // Mirrors the left half onto the right and works in unit size; the result is multiplied by
        // `s` to return to pixels.
        Vec p{std::abs(point.x - tip.x) / s, (tip.y - point.y) / s};
        float d;
        // Above this diagonal the nearest outline is the round lobe. Below it, it is either the
        // notch at (0, 1) or the straight side rising from the tip.
        if (p.y + p.x > 1.0f) {
            d = Length(Sub(p, {0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
        } else {
            const float m = 0.5f * std::max(p.x + p.y, 0.0f);
            d = std::sqrt(
                    std::min(Dot(Sub(p, {0, 1}), Sub(p, {0, 1})), Dot(Sub(p, {m, m}), Sub(p, {m, m})))) *
                (p.x - p.y > 0 ? 1.0f : -1.0f);
        }
        return d * s;
    };
}

Sdf Ring(Vec centre, float radius, float halfThickness) {
    return [=](Vec p) { return std::abs(Length(Sub(p, centre)) - radius) - halfThickness; };
}

Sdf HalfPlane(Vec point, Vec normal) {
    const float length = Length(normal);
    // Unit length keeps the result in pixels, so `normal` must not be zero.
    const Vec n{normal.x / length, normal.y / length};
    return [=](Vec p) { return Dot(Sub(p, point), n); };
}

Sdf Union(std::initializer_list<Sdf> shapes) {
    return Union(std::vector<Sdf>(shapes));
}

Sdf Union(std::vector<Sdf> shapes) {
    return [shapes = std::move(shapes)](Vec p) {
        // An empty list stays at this value, which is far outside everywhere.
        float d = 1e9f;
        for (const Sdf& shape : shapes) {
            d = std::min(d, shape(p));
        }
        return d;
    };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vec p) { return std::max(a(p), b(p)); };
}

Sdf Subtract(Sdf shape, Sdf cut) {
    // Negating `cut` swaps its inside and outside.
    return [shape = std::move(shape), cut = std::move(cut)](Vec p) { return std::max(shape(p), -cut(p)); };
}

Sdf Offset(Sdf shape, float amount) {
    // A positive amount grows the shape: a point 3 outside becomes -2 with amount 5.
    return [shape = std::move(shape), amount](Vec p) { return shape(p) - amount; };
}

Sdf Rotate(Sdf shape, Vec pivot, float degrees) {
    // Turns the point backwards instead of the shape forwards, so positive degrees look clockwise
    // on the canvas.
    const float c = std::cos(-degrees * kRadians);
    const float s = std::sin(-degrees * kRadians);
    return [shape = std::move(shape), pivot, c, s](Vec p) {
        const Vec d = Sub(p, pivot);
        return shape({pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c});
    };
}

Sdf Move(Sdf shape, Vec by) {
    return [shape = std::move(shape), by](Vec p) { return shape(Sub(p, by)); };
}

Sdf Scale(Sdf shape, Vec pivot, float factor) {
    return [shape = std::move(shape), pivot, factor](Vec p) {
        // Samples at the unscaled spot, then multiplies so the distance is in pixels again;
        // `factor` must be above 0.
        return shape({pivot.x + (p.x - pivot.x) / factor, pivot.y + (p.y - pivot.y) / factor}) * factor;
    };
}

}  // namespace ArtKit::Shapes
