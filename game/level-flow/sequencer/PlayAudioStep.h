#pragma once

#include "engine/core/Handle.h"
#include "game/level-flow/sequencer/AudioClipType.h"
#include "game/level-flow/sequencer/SequenceStep.h"

namespace Audio {
class AudioManager;
}

namespace Quorvel::Sequences::Detail {

// Plays one of the audio manager's sounds; ends at once.
class PlayAudioStep : public SequenceStep {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Audio::AudioManager> audioManager;
    AudioClipType audioType = AudioClipType::correct;

protected:
    void ExcecuteStep() override;
};

}  // namespace Quorvel::Sequences::Detail
