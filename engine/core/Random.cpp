#include "engine/core/Random.h"

#include <algorithm>

namespace Engine {
namespace {

// Value() keeps 24 bits of a draw, the precision of a float, and maps 0 ... 2^24 - 1 onto [0, 1].
constexpr int kValueBits = 24;
constexpr double kValueSteps = static_cast<double>((uint64_t{1} << kValueBits) - 1);

}  // namespace

Random::Random(uint64_t seed) : engine_(seed) {}

void Random::Seed(uint64_t seed) {
    engine_.seed(seed);
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejects the lowest 2^64 mod span draws, so every remainder is equally likely.
    const uint64_t rejected = (0 - span) % span;
    uint64_t draw = engine_();
    while (draw < rejected) {
        draw = engine_();
    }
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = Value();
    // Separate statements so no compiler fuses them into a multiply-add, which would change the
    // last bit on some targets.
    const double width = static_cast<double>(maxInclusive) - static_cast<double>(minInclusive);
    const double offset = width * t;
    const auto value = static_cast<float>(static_cast<double>(minInclusive) + offset);
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    const uint64_t bits = engine_() >> (64 - kValueBits);
    return static_cast<float>(static_cast<double>(bits) / kValueSteps);
}

}  // namespace Engine
