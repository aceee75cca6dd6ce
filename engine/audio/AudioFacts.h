#pragma once

#include <cstdint>

namespace Engine {

// What a sound file says about itself: enough to know how long it plays without decoding it.
struct AudioFacts {
    // What the engine accepts; files outside these bounds are refused as bogus.
    static constexpr int kMaximumChannels = 8;
    static constexpr int kMinimumSampleRate = 1000;
    static constexpr int kMaximumSampleRate = 384000;

    int sampleRate = 0;
    int channels = 0;
    // Samples per channel.
    std::int64_t frames = 0;

    double Duration() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

}  // namespace Engine
