// Sound files against arbitrary bytes: WAV and Ogg Vorbis clips as the asset store makes them
// from a file's bytes. What reads is a clip the engine can play: channels, sample rate and length
// within what it accepts, a WAV no longer than its bytes can hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFacts.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::AudioFacts;
    using Fuzz::Require;
    std::string error;
    const std::shared_ptr<Engine::AudioClip> clip =
        Engine::AudioClip::FromBytes(std::vector<std::uint8_t>(data, data + size), &error);
    if (clip == nullptr) {
        Require(!error.empty(), "a clip that does not read says why");
        return 0;
    }
    Require(clip->Channels() >= 1 && clip->Channels() <= AudioFacts::kMaximumChannels,
            "a clip's channels are accepted ones");
    Require(clip->SampleRate() >= AudioFacts::kMinimumSampleRate &&
                clip->SampleRate() <= AudioFacts::kMaximumSampleRate,
            "a clip's sample rate is an accepted one");
    Require(clip->Frames() > 0 || clip->Format() == Engine::AudioFormat::Wav, "an Ogg clip has a length");
    Require(clip->Frames() >= 0 && std::isfinite(clip->Duration()), "a clip has a length");
    if (clip->Format() == Engine::AudioFormat::Wav) {
        Require(
            static_cast<std::uint64_t>(clip->Frames()) * static_cast<std::uint64_t>(clip->Channels()) <= size,
            "a WAV clip holds no more samples than its bytes");
    }
    return 0;
}
