#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/RenderFwd.h"
#include "engine/render/Tintable.h"

namespace Engine {

// Draws a polyline through `points`, in world space or in its object's space. The width and the
// colour run linearly from the first point to the last. The tint is the start colour; setting it
// colours the whole line. Fewer than two points draw nothing.
class LineRenderer : public Component, public Tintable {
public:
    static void RegisterType(TypeRegistry& registry);

    std::vector<Vector3> points;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    int PositionCount() const { return static_cast<int>(points.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    // An index outside the points is an error line (and changes nothing, or reads the origin).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { points = std::move(positions); }
    // The points in world space, whatever space they are kept in.
    std::vector<Vector3> WorldPoints() const;

    Color GetTint() const override { return startColor; }
    void SetTint(Color tint) override;
};

}  // namespace Engine
