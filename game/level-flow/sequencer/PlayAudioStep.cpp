/*
 * Maps the step's audioType to one call on the injected audio manager and then ends the step. The
 * end does not wait for the sound, so the next step can start while it is still playing.
 */
#include "game/level-flow/sequencer/PlayAudioStep.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/meta/AudioManager.h"

namespace Quorvel::Sequences::Detail {
namespace {

// A value added to AudioClipType needs a case here as well, or it falls through to the default and
// the step passes silently, without an error in the log.
void Play(Audio::AudioManager& audio, AudioClipType type) {
    switch (type) {
        case AudioClipType::correct:
            audio.PlayCorrectSFX();
            break;
        case AudioClipType::wrong:
            audio.PlayWrongSFX();
            break;
        case AudioClipType::win:
            audio.PlayWinSFX();
            break;
        case AudioClipType::music:
            audio.PlayMusic();
            break;
        default:
            break;  // any other value plays nothing
    }
}

}  // namespace

void PlayAudioStep::RegisterType(Engine::TypeRegistry& registry) {
    Engine::EnumNames<AudioClipType>::Set({{AudioClipType::correct, "correct"},
                                           {AudioClipType::wrong, "wrong"},
                                           {AudioClipType::win, "win"},
                                           {AudioClipType::music, "music"}});
    registry.Register<PlayAudioStep, SequenceStep>("PlayAudioStep")
        .Injected("audioManager", &PlayAudioStep::audioManager)
        .Field("audioType", &PlayAudioStep::audioType);
}

void PlayAudioStep::ExcecuteStep() {
    if (Audio::AudioManager* audio = audioManager.Get()) {
        Play(*audio, audioType);
    } else {
        Engine::Log::Error("PlayAudioStep has no audio manager: nothing is played", Object().Name());
    }
    // A missing manager or an unknown value does not hold up the sequence, since the step ends in
    // those cases too.
    EndStep();
}

}  // namespace Quorvel::Sequences::Detail
