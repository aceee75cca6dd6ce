#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/CoreFwd.h"

namespace Engine {

// The headless audio device: nothing is heard, and every call is recorded with the unscaled time
// it came at, so tests and headless runs can tell what played, on which source, how loud and when.
// A clip counts as playing until its length has passed in unscaled time, unless it loops.
class RecordingAudioDevice final : public AudioDevice {
public:
    // Older entries are dropped beyond this many, so long headless runs stay small.
    static constexpr std::size_t kMaximumEntries = 4096;

    enum class Call { Play, Stop, SetVolume };
    struct Entry {
        Call call = Call::Play;
        AudioSourceId source = 0;
        std::shared_ptr<const AudioClip> clip;  // Play only
        float volume = 0.0f;                    // Play and SetVolume
        bool loop = false;                      // Play only
        double time = 0.0;                      // unscaled seconds
    };

    explicit RecordingAudioDevice(const Time& time);

    void Play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;
    bool IsPlaying(AudioSourceId source) const override;

    const std::deque<Entry>& Entries() const { return entries_; }
    // The Play entries, oldest first, of one source or (0) of all.
    std::vector<Entry> Plays(AudioSourceId source = 0) const;
    // The source's current volume (0 for a source not playing or stopped).
    float VolumeOf(AudioSourceId source) const;
    void Clear() { entries_.clear(); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 0.0f;
        bool loop = false;
        double startedAt = 0.0;
    };

    void Record(Entry entry);

    const Time* time_;
    std::deque<Entry> entries_;
    std::map<AudioSourceId, Voice> voices_;
};

}  // namespace Engine
