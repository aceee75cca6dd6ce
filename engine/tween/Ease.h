#pragma once

namespace Engine {

// The easing curves of tweens: how the share of the duration that has passed (0 to 1) maps to
// the share of the way from the start value to the end value (0 to 1, without overshoot).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// The curve a tween uses unless it is given one: out-quad, which starts briskly and settles
// gently, so moves, fades and counters read as responsive without a visible bounce.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share for a share of time t; t is clamped to [0, 1] and the ends map to exactly 0 and 1.
float ApplyEase(Ease ease, float t);

}  // namespace Engine
