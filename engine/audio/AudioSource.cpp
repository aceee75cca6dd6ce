/*
 * Turns a component's settings into calls on the audio device. Starting playback takes a copy of
 * the clip and loop setting, so later changes to those fields wait for the next start, while
 * volume is compared every late frame and sent on when it differs. Whether a source is playing
 * depends on both the engine's clock and the device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void AudioSource::RegisterType(TypeRegistry& registry) {
    EnumNames<AudioCategory>::Set(
        {{AudioCategory::Music, "Music"}, {AudioCategory::SoundEffect, "SoundEffect"}});
    registry.Register<AudioSource, Component>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("category", &AudioSource::category)
        .Field("playOnStart", &AudioSource::playOnStart)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("SetVolume", &AudioSource::SetVolume);
}

AudioSystem* AudioSource::System() const {
    return GetWorld().GetSystem<AudioSystem>();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Error("an audio source cannot play while its object is inactive or it is disabled",
                   Object().Name());
        return;
    }
    if (!clip) {
        Log::Error("an audio source was told to play without a clip", Object().Name());
        return;
    }
    AudioSystem& system = AudioSystem::Of(GetWorld());
    // Zero means no id yet. The id is kept for later plays, so a new clip cuts off the old one on
    // the same device source.
    if (id_ == 0) {
        id_ = system.NewSourceId();
    }
    playing_ = clip;
    playingLoop_ = loop;
    startedAt_ = GetWorld().GetTime().UnscaledTime();
    sentVolume_ = system.EffectiveVolume(*this);
    // The device expects the category before the clip starts.
    system.Device().SetCategory(id_, category);
    system.Device().Play(id_, playing_, sentVolume_, playingLoop_);
}

void AudioSource::Stop() {
    if (!playing_) {
        return;
    }
    playing_.reset();
    if (AudioSystem* system = System()) {
        system->Device().Stop(id_);
    }
}

// A clip that ends by itself leaves `playing_` set, so the elapsed time decides: a 2 s clip that
// does not loop is over at 2.0 s, even if the device still reports sound.
bool AudioSource::IsPlaying() const {
    if (!playing_) {
        return false;
    }
    const double elapsed = GetWorld().GetTime().UnscaledTime() - startedAt_;
    if (!playingLoop_ && elapsed >= playing_->Duration()) {
        return false;
    }
    const AudioSystem* system = System();
    return system != nullptr && system->Device().IsPlaying(id_);
}

void AudioSource::SetVolume(float value) {
    // NaN is handled first because clamping would let it through; it becomes silence.
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    SyncVolume();
}

void AudioSource::SyncVolume() {
    AudioSystem* system = System();
    if (!playing_ || system == nullptr) {
        return;
    }
    const float effective = system->EffectiveVolume(*this);
    if (effective != sentVolume_) {
        sentVolume_ = effective;
        system->Device().SetVolume(id_, effective);
    }
}

void AudioSource::OnStart() {
    if (playOnStart) {
        Play();
    }
}

void AudioSource::OnLateFrame() {
    SyncVolume();
}

void AudioSource::OnDeactivate() {
    // Also clears the playing clip, so reactivating the object does not resume it.
    Stop();
}

}  // namespace Engine
