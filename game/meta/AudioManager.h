#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Audio {

// Plays the background music and the feedback sounds (correct, wrong, win), each drawn at random
// from its list, and holds the music and sound-effect switches. The switches only mute: playback
// goes on at volume 0. They are not stored: every new manager starts with both on.
class AudioManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using ClipList = std::vector<std::shared_ptr<const Engine::AudioClip>>;

    Engine::Handle<Engine::AudioSource> musicAudioSource;
    Engine::Handle<Engine::AudioSource> sfxAudioSource;
    Engine::Handle<Engine::AudioSource> sfxSecondaryAS;
    ClipList musicClips;
    ClipList correctClips;
    ClipList wrongClips;
    ClipList winClips;

    bool MusicOn() const { return musicOn; }
    void SetMusicOn(bool on);
    bool SFXOn() const { return sfxOn; }
    void SetSFXOn(bool on);

    void PlayMusic();
    void PlayCorrectSFX();
    void PlayWrongSFX();
    void PlayWinSFX();

protected:
    void OnStart() override { PlayMusic(); }

private:
    void PlayRandom(const ClipList& clips, const Engine::Handle<Engine::AudioSource>& source);

    bool musicOn = true;
    bool sfxOn = true;
};

}  // namespace Audio
