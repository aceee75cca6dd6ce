#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

// What a track of a clip drives on its target object.
enum class AnimatedProperty {
    Position,  // Vector3, the local position
    Rotation,  // float, local rotation about z in degrees
    Scale,     // Vector3, the local scale
    Color,     // Color, the tint of the target's Tintable components
    Opacity,   // float, the alpha of that tint
    Active,    // bool, the target's own active flag (stepped, never interpolated)
};

// The value of one key: float for rotation and opacity, Vector3 for position and scale, Color for
// colour, bool for active.
using AnimationKeyValue = std::variant<float, bool, Vector3, Color>;

struct AnimationKey {
    double time = 0.0;
    AnimationKeyValue value;
};

// One animated property of one object of the animated hierarchy: `target` is a path of child
// names relative to the animated object ("" is the object itself, "Lid/Handle" a grandchild).
// Keys are kept in time order; values between keys are interpolated linearly (active steps),
// before the first key the first value holds and after the last the last.
struct AnimationTrack {
    std::string target;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;

    // Adds a key in time order (after keys of the same time). A value of the wrong kind for the
    // property is logged and dropped.
    AnimationTrack& Key(double time, AnimationKeyValue value);

    // Whether the value holds the kind this property takes.
    static bool Accepts(AnimatedProperty property, const AnimationKeyValue& value);
    // The value at a time; a track without keys gives none.
    std::optional<AnimationKeyValue> Sample(double time) const;
};

}  // namespace Engine
