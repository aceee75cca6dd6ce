#pragma once

#include <memory>

#include "engine/audio/AudioCategory.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFwd.h"
#include "engine/core/Component.h"

namespace Engine {

// Plays one clip at a time on its object. Play always starts the clip from its beginning, cutting
// off what the source played; the source plays until the clip's length has passed in unscaled
// (real) time, or until stopped when it loops. Deactivating or destroying its object, or
// disabling the component, stops it. The device hears `volume` times its category's master
// volume (AudioSystem).
class AudioSource : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    std::shared_ptr<const AudioClip> clip;
    // 0 (silent, still playing) to 1.
    float volume = 1.0f;
    // Read when Play starts the clip.
    bool loop = false;
    AudioCategory category = AudioCategory::SoundEffect;
    bool playOnStart = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Clamps to 0..1; a playing clip takes the new volume at once.
    void SetVolume(float value);
    // Sends the volume to the device when the source is playing and it changed (the engine calls
    // it after a master volume change and once a frame, so writes to `volume` are heard).
    void SyncVolume();

protected:
    void OnStart() override;
    void OnLateFrame() override;
    void OnDeactivate() override;

private:
    AudioSystem* System() const;

    AudioSourceId id_ = 0;
    std::shared_ptr<const AudioClip> playing_;
    bool playingLoop_ = false;
    double startedAt_ = 0.0;
    float sentVolume_ = 0.0f;
};

}  // namespace Engine
