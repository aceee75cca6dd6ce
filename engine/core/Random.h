#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The game's seedable random source. The engine of std::mt19937_64 is fully specified by the
// standard, and the uniform draws are done here rather than by the standard distributions (whose
// output differs between standard libraries), so one seed gives one sequence on every platform.
class Random {
public:
    static constexpr uint64_t kDefaultSeed = std::mt19937_64::default_seed;

    explicit Random(uint64_t seed = kDefaultSeed);

    void Seed(uint64_t seed);
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A uniform float between the two bounds, both included (either may be the larger).
    float Range(float minInclusive, float maxInclusive);
    // A uniform float in [0, 1], both ends included.
    float Value();

private:
    std::mt19937_64 engine_;
};

}  // namespace Engine
