/*
 * Holds the current audio device and one master volume per category, and works out how loud a
 * source is heard. The device pointer is never null, because the constructor and SetDevice both
 * fall back to a recording device on the world's clock. A new master volume is stored before the
 * sources are told to sync.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Any category other than Music lands in slot 1.
std::size_t Slot(AudioCategory category) {
    return category == AudioCategory::Music ? 0 : 1;
}

float Clamped(float volume) {
    // NaN is tested first because std::clamp's comparisons are false for it and would let it
    // through.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioSystem::AudioSystem(World& world)
    : world_(&world), device_(std::make_unique<RecordingAudioDevice>(world.GetTime())) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(World& world) {
    return world.SystemOf<AudioSystem>();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<RecordingAudioDevice>(world_->GetTime());
}

RecordingAudioDevice* AudioSystem::Recording() const {
    return dynamic_cast<RecordingAudioDevice*>(device_.get());
}

float AudioSystem::MasterVolume(AudioCategory category) const {
    return masterVolumes_[Slot(category)];
}

void AudioSystem::SetMasterVolume(AudioCategory category, float volume) {
    masterVolumes_[Slot(category)] = Clamped(volume);
    for (AudioSource* source : world_->FindComponents<AudioSource>()) {
        if (source->category == category) {
            source->SyncVolume();
        }
    }
}

float AudioSystem::EffectiveVolume(const AudioSource& source) const {
    return Clamped(source.volume) * MasterVolume(source.category);
}

}  // namespace Engine
