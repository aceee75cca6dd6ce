/*
 * Keeps two views of the calls it receives: a bounded log, and a map holding the latest voice of
 * each source. Play, Stop and SetVolume update the map, then append to the log through one helper
 * that stamps the time. No timer removes a finished voice; whether it still plays is worked out
 * from the clock when asked.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/time/Time.h"

namespace Engine {

RecordingAudioDevice::RecordingAudioDevice(const Time& time) : time_(&time) {}

void RecordingAudioDevice::Record(Entry entry) {
    entry.time = time_->UnscaledTime();
    entries_.push_back(std::move(entry));
    // Each call adds one entry, so dropping one is enough to restore the limit.
    if (entries_.size() > kMaximumEntries) {
        entries_.pop_front();
    }
}

void RecordingAudioDevice::Play(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volume,
                                bool loop) {
    // The clip is copied here before the next line moves it away; in the other order the voice
    // would hold null and not count as playing.
    voices_[source] = Voice{clip, volume, loop, time_->UnscaledTime()};
    Record({Call::Play, source, std::move(clip), volume, loop, 0.0});
}

void RecordingAudioDevice::Stop(AudioSourceId source) {
    voices_.erase(source);
    Record({Call::Stop, source, nullptr, 0.0f, false, 0.0});
}

void RecordingAudioDevice::SetVolume(AudioSourceId source, float volume) {
    // A source without a voice gets a log entry but no new voice.
    if (const auto found = voices_.find(source); found != voices_.end()) {
        found->second.volume = volume;
    }
    Record({Call::SetVolume, source, nullptr, volume, false, 0.0});
}

bool RecordingAudioDevice::IsPlaying(AudioSourceId source) const {
    const auto found = voices_.find(source);
    if (found == voices_.end()) {
        return false;
    }
    const Voice& voice = found->second;
    if (!voice.clip) {
        return false;
    }
    return voice.loop || time_->UnscaledTime() - voice.startedAt < voice.clip->Duration();
}

std::vector<RecordingAudioDevice::Entry> RecordingAudioDevice::Plays(AudioSourceId source) const {
    std::vector<Entry> plays;
    for (const Entry& entry : entries_) {
        if (entry.call == Call::Play && (source == 0 || entry.source == source)) {
            plays.push_back(entry);
        }
    }
    return plays;
}

float RecordingAudioDevice::VolumeOf(AudioSourceId source) const {
    const auto found = voices_.find(source);
    return found == voices_.end() ? 0.0f : found->second.volume;
}

}  // namespace Engine
