/*
 * Turns encoded WAV or Ogg Vorbis bytes into clips and generates sine tones. FromBytes picks the
 * reader by the leading signature and makes a clip only when that reader returns facts. Tone
 * encodes its samples as WAV and takes the same path, so its facts are also read from the bytes.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/WavFile.h"

namespace Engine {
namespace {

// The size is compared first, so memcmp never reads past the end of short data.
bool StartsWith(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
    const std::size_t length = std::strlen(tag);
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, tag, length) == 0;
}

}  // namespace

AudioClip::AudioClip(Key, std::vector<std::uint8_t> bytes, AudioFormat format, AudioFacts facts)
    : bytes_(std::move(bytes)), format_(format), facts_(facts) {}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string* error) {
    std::optional<AudioFacts> facts;
    AudioFormat format = AudioFormat::Wav;
    if (StartsWith(bytes, 0, "RIFF")) {
        facts = WavFile::ReadFacts(bytes, error);
    } else if (StartsWith(bytes, 0, "OggS")) {
        format = AudioFormat::OggVorbis;
        facts = OggVorbisFile::ReadFacts(bytes, error);
    } else if (error != nullptr) {
        *error = bytes.empty() ? "no audio data" : "not a WAV or Ogg Vorbis file";
    }
    if (!facts) {
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key{}, std::move(bytes), format, *facts);
}

std::shared_ptr<AudioClip> AudioClip::Tone(double seconds, double frequency, int sampleRate,
                                           float amplitude) {
    const int rate = std::clamp(sampleRate, AudioFacts::kMinimumSampleRate, AudioFacts::kMaximumSampleRate);
    // Checked before the clamp, which would let NaN through. An infinite length becomes 0, not the
    // maximum.
    const double length = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kMaximumToneSeconds) : 0.0;
    // For example, 0.5 s at 22050 samples per second gives 11025 samples.
    const auto count = static_cast<std::size_t>(std::llround(length * rate));
    const double pitch = std::isfinite(frequency) ? frequency : 0.0;
    // Limiting the amplitude to 1 keeps peaks within plus or minus 32767, which fits the 16-bit
    // cast below.
    const double peak =
        std::isnan(amplitude) ? 0.0 : std::clamp(static_cast<double>(amplitude), 0.0, 1.0) * 32767.0;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double phase = 2.0 * std::numbers::pi * pitch * static_cast<double>(i) / rate;
        samples[i] = static_cast<std::int16_t>(std::lround(peak * std::sin(phase)));
    }
    return FromBytes(WavFile::Encode(samples, rate, 1));
}

}  // namespace Engine
