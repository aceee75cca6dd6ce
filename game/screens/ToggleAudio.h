#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Audio {
class AudioManager;
}

namespace UI::Detail {

// Sets the music or the sound-effects switch to a fixed value when Toggle() is called (bound in
// the scene, for example to a switch's change). Each call is also a Morse symbol for the
// debug-mode entry: '1' for sound effects, '0' for music.
class ToggleAudio : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    enum class ToggleAudioOption : std::int32_t { music = 0, sfx = 1 };

    Engine::Handle<Audio::AudioManager> audioManager;
    ToggleAudioOption audioType = ToggleAudioOption::music;
    bool value = false;

    void Toggle();
};

}  // namespace UI::Detail
