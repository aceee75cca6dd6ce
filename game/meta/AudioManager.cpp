/*
 * Plays music and feedback sounds through three audio sources. The public play methods each pair a
 * clip list with a source and leave the checks, the draw and the start to PlayRandom; the two
 * switches set a source's volume and do not stop it.
 */
#include "game/meta/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Audio {

void AudioManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<AudioManager, Engine::Component>("AudioManager")
        .Field("musicAudioSource", &AudioManager::musicAudioSource)
        .Field("sfxAudioSource", &AudioManager::sfxAudioSource)
        .Field("sfxSecondaryAS", &AudioManager::sfxSecondaryAS)
        .Field("musicClips", &AudioManager::musicClips)
        .Field("correctClips", &AudioManager::correctClips)
        .Field("wrongClips", &AudioManager::wrongClips)
        .Field("winClips", &AudioManager::winClips)
        .Method("SetMusicOn", &AudioManager::SetMusicOn)
        .Method("SetSFXOn", &AudioManager::SetSFXOn)
        .Method("PlayMusic", &AudioManager::PlayMusic)
        .Method("PlayCorrectSFX", &AudioManager::PlayCorrectSFX)
        .Method("PlayWrongSFX", &AudioManager::PlayWrongSFX)
        .Method("PlayWinSFX", &AudioManager::PlayWinSFX);
}

void AudioManager::SetMusicOn(bool on) {
    // The switch is remembered even without a source to apply it to.
    musicOn = on;
    if (Engine::AudioSource* source = musicAudioSource.Get()) {
        source->SetVolume(on ? 1.0f : 0.0f);
    }
}

void AudioManager::SetSFXOn(bool on) {
    sfxOn = on;
    if (Engine::AudioSource* source = sfxAudioSource.Get()) {
        source->SetVolume(on ? 1.0f : 0.0f);
    }
}

void AudioManager::PlayMusic() {
    PlayRandom(musicClips, musicAudioSource);
}

void AudioManager::PlayCorrectSFX() {
    PlayRandom(correctClips, sfxAudioSource);
}

void AudioManager::PlayWrongSFX() {
    PlayRandom(wrongClips, sfxAudioSource);
}

void AudioManager::PlayWinSFX() {
    // The second source keeps a win sound from replacing the clip set on the one that correct and
    // wrong sounds share.
    PlayRandom(winClips, sfxSecondaryAS);
}

void AudioManager::PlayRandom(const ClipList& clips, const Engine::Handle<Engine::AudioSource>& source) {
    Engine::AudioSource* target = source.Get();
    // An empty list must stop here, since it has no index to draw.
    if (target == nullptr || clips.empty()) {
        Engine::Log::Error("AudioManager: a sound has no source or no clips to play", Object().Name());
        return;
    }
    const auto count = static_cast<std::int32_t>(clips.size());
    // The count has to be an exclusive bound: with 3 clips the index may be 0, 1 or 2. The last
    // draw is not remembered, so a clip can come twice in a row.
    target->clip = clips[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, count))];
    target->Play();
}

}  // namespace Audio
