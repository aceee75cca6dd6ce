#include "platform/desktop/sdl/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Desktop {
namespace {

double StartAngle(Engine::FillOrigin origin) {
    switch (origin) {
        case Engine::FillOrigin::Right:
            return 0.0;
        case Engine::FillOrigin::Top:
            return 90.0;
        case Engine::FillOrigin::Left:
            return 180.0;
        case Engine::FillOrigin::Bottom:
            break;
    }
    return 270.0;
}

// Where the ray from the centre at this angle (degrees) leaves the unit square.
Engine::Vector2 EdgePoint(double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double dx = std::cos(radians);
    const double dy = std::sin(radians);
    const double reach = 0.5 / std::max(std::abs(dx), std::abs(dy));
    const auto clampUnit = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
    return {clampUnit(0.5 + dx * reach), clampUnit(0.5 + dy * reach)};
}

}  // namespace

std::vector<Engine::Vector2> RadialFill::Outline(float amount, Engine::FillOrigin origin, bool clockwise) {
    const double fill = std::isnan(amount) ? 0.0 : std::clamp(static_cast<double>(amount), 0.0, 1.0);
    if (fill <= 0.0) {
        return {};
    }
    // On a y-up screen, clockwise is the direction of decreasing angles.
    const double direction = clockwise ? -1.0 : 1.0;
    const double start = StartAngle(origin);
    const double sweep = fill * 360.0;
    std::vector<Engine::Vector2> outline{EdgePoint(start)};
    // The corners stand at 45 + 90k degrees; between them the edge is straight.
    const double firstCorner = clockwise ? std::floor((start - 45.0) / 90.0) * 90.0 + 45.0
                                         : std::ceil((start - 45.0) / 90.0) * 90.0 + 45.0;
    for (double corner = firstCorner;; corner += direction * 90.0) {
        const double travelled = (corner - start) * direction;
        if (travelled >= sweep - 1e-9) {
            break;
        }
        if (travelled > 1e-9) {
            outline.push_back(EdgePoint(corner));
        }
    }
    outline.push_back(EdgePoint(start + direction * sweep));
    return outline;
}

}  // namespace Desktop
