#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioCategory.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFwd.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/System.h"

namespace Engine {

// The engine's sound service: the current audio device and the master volume of each category,
// which multiplies the volume of every source of that category. Until the platform installs its
// device, a RecordingAudioDevice stands in (headless runs, tests).
class AudioSystem final : public System {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    static AudioSystem& Of(World& world);

    AudioDevice& Device() const { return *device_; }
    // Sounds playing on the previous device end with it. nullptr puts a recording device back.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    // The current device when it is the recording one (tests read it), else nullptr.
    RecordingAudioDevice* Recording() const;

    float MasterVolume(AudioCategory category) const;
    // Clamped to 0..1; sources that are playing take the new volume at once.
    void SetMasterVolume(AudioCategory category, float volume);
    // A source's volume as the device hears it: its own volume times its category's.
    float EffectiveVolume(const AudioSource& source) const;

    // A fresh id for a source that plays for the first time.
    AudioSourceId NewSourceId() { return nextSourceId_++; }

private:
    World* world_;
    std::unique_ptr<AudioDevice> device_;
    std::array<float, 2> masterVolumes_{1.0f, 1.0f};
    AudioSourceId nextSourceId_ = 1;
};

}  // namespace Engine
