#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFacts.h"
#include "engine/core/Asset.h"

namespace Engine {

enum class AudioFormat { Wav, OggVorbis };

// A sound: the encoded bytes of a WAV or Ogg Vorbis file, which the platform's audio device
// plays, and the facts read from them (length, sample rate, channels). Made only from bytes that
// read correctly, so every clip knows how long it plays.
class AudioClip : public Asset {
    struct Key {
        explicit Key() = default;
    };

public:
    // Generated tones are cut at this length.
    static constexpr double kMaximumToneSeconds = 600.0;

    AudioClip(Key, std::vector<std::uint8_t> bytes, AudioFormat format, AudioFacts facts);

    // WAV or Ogg Vorbis bytes, told apart by their signature; nullptr (and the reason in `error`)
    // when they are neither or do not read. The caller logs the failure with the asset's path.
    static std::shared_ptr<AudioClip> FromBytes(std::vector<std::uint8_t> bytes,
                                                std::string* error = nullptr);
    // A sine tone as a 16-bit mono WAV clip (tests, tools, placeholders).
    static std::shared_ptr<AudioClip> Tone(double seconds, double frequency = 440.0, int sampleRate = 22050,
                                           float amplitude = 0.5f);

    AudioFormat Format() const { return format_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Seconds the clip plays once through.
    double Duration() const { return facts_.Duration(); }
    int SampleRate() const { return facts_.sampleRate; }
    int Channels() const { return facts_.channels; }
    // Samples per channel.
    std::int64_t Frames() const { return facts_.frames; }

private:
    std::vector<std::uint8_t> bytes_;
    AudioFormat format_;
    AudioFacts facts_;
};

}  // namespace Engine
