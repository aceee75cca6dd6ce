#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioCategory.h"
#include "engine/audio/AudioFwd.h"

namespace Engine {

// Names one audio source to the device: each source plays one clip at a time.
using AudioSourceId = std::uint64_t;

// The sound output the platform supplies (the desktop back end mixes with SDL_mixer; headless
// runs and tests record). The engine calls it on the main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // What the source plays, told before each Play: a device may stream music apart from the
    // sound effects. Devices that treat every sound alike ignore it.
    virtual void SetCategory(AudioSourceId /*source*/, AudioCategory /*category*/) {}

    // Starts the clip from its beginning on the source, cutting off what that source played.
    // The device keeps the clip alive while it needs it.
    virtual void Play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volume,
                      bool loop) = 0;
    virtual void Stop(AudioSourceId source) = 0;
    // Volume from 0 (silent, still playing) to 1.
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    // Whether the source's clip is still sounding: false once a clip that does not loop has
    // ended, after Stop, and for sources the device never played.
    virtual bool IsPlaying(AudioSourceId source) const = 0;
};

}  // namespace Engine
