#pragma once

#include <initializer_list>
#include <vector>

#include "Canvas.h"

// Signed-distance shapes in pixel coordinates and the ways to combine them.
namespace ArtKit::Shapes {

Sdf Circle(Vec centre, float radius);
Sdf Ellipse(Vec centre, float radiusX, float radiusY);
// A rectangle of half size `half` with corners rounded by `radius`.
Sdf Box(Vec centre, Vec half, float radius = 0);
// A line from `a` to `b` with round ends, `radius` thick on each side.
Sdf Capsule(Vec a, Vec b, float radius);
Sdf Polygon(std::vector<Vec> points);
Sdf Star(Vec centre, float outer, float inner, int points, float rotationDegrees = 0);
// A heart `size` pixels wide, centred on `centre`.
Sdf Heart(Vec centre, float size);
Sdf Ring(Vec centre, float radius, float halfThickness);
// Everything on the side of the line through `point` that `normal` points away from.
Sdf HalfPlane(Vec point, Vec normal);

Sdf Union(std::initializer_list<Sdf> shapes);
Sdf Union(std::vector<Sdf> shapes);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf shape, Sdf cut);
Sdf Offset(Sdf shape, float amount);
Sdf Rotate(Sdf shape, Vec pivot, float degrees);
Sdf Move(Sdf shape, Vec by);
Sdf Scale(Sdf shape, Vec pivot, float factor);

}  // namespace ArtKit::Shapes
