#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"
#include "game/screens/ButtonBase.h"

namespace Audio {
class AudioManager;
}

namespace UI::Detail {

// Switches the music or the sound effects over on each press and shows the switch's state from its
// first frame on: onImage while it is on, offImage while it is off (either may be left out). Each
// press is also a Morse symbol for the debug-mode entry: '0' for sound effects, '1' for music.
class ToggleAudioButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    enum class ToggleAudioOption : std::int32_t { music = 0, sfx = 1 };

    Engine::Handle<Audio::AudioManager> audioManager;
    ToggleAudioOption audioType = ToggleAudioOption::music;
    Engine::Handle<Engine::Image> offImage;
    Engine::Handle<Engine::Image> onImage;

protected:
    void OnSubmit() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowState();
};

}  // namespace UI::Detail
