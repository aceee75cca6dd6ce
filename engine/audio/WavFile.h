#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioFacts.h"

namespace Engine {

// The RIFF WAVE container: reading the facts of a file, and writing 16-bit PCM samples as one.
class WavFile {
public:
    // Reads the format and data chunks; every length is checked against the bytes present, so a
    // truncated or bogus file gives std::nullopt and the reason in `error`. Encodings: PCM (8, 16,
    // 24, 32 bits), IEEE float (32, 64 bits), A-law and µ-law, plain or in the extensible header.
    static std::optional<AudioFacts> ReadFacts(std::span<const std::uint8_t> bytes,
                                               std::string* error = nullptr);

    // A complete file of 16-bit PCM, `samples` interleaved by channel.
    static std::vector<std::uint8_t> Encode(std::span<const std::int16_t> samples, int sampleRate,
                                            int channels);
};

}  // namespace Engine
