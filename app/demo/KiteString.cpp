/*
 * Rebuilds the line's points on each late frame from the current positions of its two end objects.
 * It does nothing while the line renderer or either end is missing.
 */
#include "app/demo/KiteString.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

namespace Demo {

void KiteString::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<KiteString, Engine::Component>("Demo.KiteString")
        .Field("from", &KiteString::from)
        .Field("to", &KiteString::to)
        .Field("sag", &KiteString::sag)
        .Field("segments", &KiteString::segments);
}

KiteString::~KiteString() = default;

void KiteString::OnLateFrame() {
    auto* line = GetComponent<Engine::LineRenderer>();
    if (line == nullptr || from == nullptr || to == nullptr) {
        return;
    }
    const Engine::Vector3 a = from->GetTransform().Position();
    const Engine::Vector3 b = to->GetTransform().Position();
    // At least one segment, as the loop divides by this count; at most 64, which bounds the work
    // done per frame.
    const int count = std::clamp(segments, 1, 64);
    std::vector<Engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    // Both ends are included, so there is one point more than there are segments.
    for (int i = 0; i <= count; ++i) {
        // The droop is zero at t = 0 and t = 1. With a sag of 0.4 it is 0.4 * 4 * 0.25 * 0.75 =
        // 0.3 at a quarter and the full 0.4 at the middle.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        // A parabola through both ends, lowest in the middle.
        const float droop = sag * 4.0f * t * (1.0f - t);
        points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t - droop, 0.0f});
    }
    // The points are world positions, so the line must not apply its own object's transform to
    // them.
    line->useWorldSpace = true;
    line->SetPositions(std::move(points));
}

}  // namespace Demo
