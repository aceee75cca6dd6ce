/*
 * Opens an Ogg Vorbis stream held in memory with stb_vorbis to learn its sample rate, channel
 * count and length, and refuses values outside the AudioFacts limits. The checks go from the size
 * of the input to the decoder's verdict to the declared facts, and each refusal leaves through one
 * lambda that fills the optional error text.
 */
#include "engine/audio/OggVorbisFile.h"

#include <climits>
#include <memory>

// The packaged header also holds the decoder's implementation; the library is linked instead.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace Engine {
namespace {

// Lets unique_ptr close the decoder on every return path, including the refusals that follow a
// successful open.
struct VorbisCloser {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

}  // namespace

std::optional<AudioFacts> OggVorbisFile::ReadFacts(std::span<const std::uint8_t> bytes, std::string* error) {
    const auto fail = [error](std::string reason) -> std::optional<AudioFacts> {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return fail("Ogg file of " + std::to_string(bytes.size()) + " bytes cannot be read");
    }
    int code = 0;
    const std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr));
    if (!vorbis) {
        return fail("not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > AudioFacts::kMaximumChannels) {
        return fail("Ogg Vorbis stream has " + std::to_string(info.channels) + " channels");
    }
    if (info.sample_rate < static_cast<unsigned>(AudioFacts::kMinimumSampleRate) ||
        info.sample_rate > static_cast<unsigned>(AudioFacts::kMaximumSampleRate)) {
        return fail("Ogg Vorbis stream declares a sample rate of " + std::to_string(info.sample_rate) +
                    " Hz");
    }
    // 0 means the last page was not found; a stream that long never ends (saturated) is refused too.
    const unsigned frames = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (frames == 0 || frames >= 0xFFFFFFFEU) {
        return fail("Ogg Vorbis stream has no final page giving its length (truncated)");
    }
    AudioFacts facts;
    facts.sampleRate = static_cast<int>(info.sample_rate);
    facts.channels = info.channels;
    // The length counts samples per channel, so stereo needs no division: 33075 at 22050 Hz is 1.5
    // seconds.
    facts.frames = frames;
    return facts;
}

}  // namespace Engine
