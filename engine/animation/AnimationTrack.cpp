/*
 * Stores the keys of one animated property and works out the value between them. Key() checks a
 * value with Accepts() and inserts it in time order, and Sample() needs that order for its binary
 * search. Outside the range of the keys Sample() holds the first or last value, and inside it
 * blends the two neighbours through Interpolate(). The key list is public, so keys placed there
 * directly pass neither the kind check nor the ordering.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/reflection/EnumNames.h"

namespace Engine {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Interpolates two keys of the same kind; bools step (the earlier key holds until the later one).
AnimationKeyValue Interpolate(const AnimationKeyValue& from, const AnimationKeyValue& to, float t) {
    // std::get on `to` throws when the kinds differ, so the caller has to compare them first, as
    // Sample() does.
    if (const auto* a = std::get_if<float>(&from)) {
        return Lerp(*a, std::get<float>(to), t);
    }
    if (const auto* v = std::get_if<Vector3>(&from)) {
        return Vector3::Lerp(*v, std::get<Vector3>(to), t);
    }
    if (const auto* c = std::get_if<Color>(&from)) {
        return Color::Lerp(*c, std::get<Color>(to), t);
    }
    return from;
}

}  // namespace

bool AnimationTrack::Accepts(AnimatedProperty property, const AnimationKeyValue& value) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            return std::holds_alternative<Vector3>(value);
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Opacity:
            return std::holds_alternative<float>(value);
        case AnimatedProperty::Color:
            return std::holds_alternative<Color>(value);
        case AnimatedProperty::Active:
            return std::holds_alternative<bool>(value);
    }
    return false;
}

AnimationTrack& AnimationTrack::Key(double time, AnimationKeyValue value) {
    if (!Accepts(property, value)) {
        Log::Error("Animation track: a key of the wrong kind for a " +
                       EnumNames<AnimatedProperty>::Name(property).value_or("?") + " track is dropped",
                   target);
        return *this;
    }
    const auto position = std::upper_bound(keys.begin(), keys.end(), time,
                                           [](double t, const AnimationKey& k) { return t < k.time; });
    keys.insert(position, AnimationKey{time, std::move(value)});
    return *this;
}

std::optional<AnimationKeyValue> AnimationTrack::Sample(double time) const {
    if (keys.empty()) {
        return std::nullopt;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The early returns leave front < time < back, so `next` is neither begin nor end and next - 1
    // is valid. With keys at 0, 1 and 3 and a time of 2, `before` is the key at 1, `next` the one
    // at 3, and t is 0.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](double t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& before = *(next - 1);
    const double span = next->time - before.time;
    const float t = span > 0.0 ? static_cast<float>((time - before.time) / span) : 1.0f;
    if (before.value.index() != next->value.index()) {
        return before.value;  // mixed kinds only come from hand-edited keys; hold the earlier one
    }
    return Interpolate(before.value, next->value, t);
}

}  // namespace Engine
