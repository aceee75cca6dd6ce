#include "game/screens/ToggleAudioButton.h"

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/level-flow/CheatManager.h"
#include "game/meta/AudioManager.h"

namespace UI::Detail {
namespace {

using Option = ToggleAudioButton::ToggleAudioOption;

}  // namespace

void ToggleAudioButton::RegisterType(Engine::TypeRegistry& registry) {
    Engine::EnumNames<Option>::Set({{Option::music, "music"}, {Option::sfx, "sfx"}});
    registry.Register<ToggleAudioButton, ButtonBase>("ToggleAudioButton")
        .Injected("audioManager", &ToggleAudioButton::audioManager)
        .Field("audioType", &ToggleAudioButton::audioType)
        .Field("offImage", &ToggleAudioButton::offImage)
        .Field("onImage", &ToggleAudioButton::onImage);
}

void ToggleAudioButton::OnSubmit() {
    if (Audio::AudioManager* audio = audioManager.Get()) {
        if (audioType == Option::sfx) {
            audio->SetSFXOn(!audio->SFXOn());
        } else {
            audio->SetMusicOn(!audio->MusicOn());
        }
    }
    // The press counts as a symbol even when no audio manager was there to switch.
    if (CheatManager* cheats = CheatManager::Instance()) {
        cheats->AddCheatSignal(audioType == Option::sfx ? '0' : '1');
    }
}

void ToggleAudioButton::OnStart() {
    ShowState();
}

void ToggleAudioButton::OnFrame() {
    ShowState();
}

void ToggleAudioButton::ShowState() {
    const Audio::AudioManager* audio = audioManager.Get();
    if (audio == nullptr) {
        return;
    }
    const bool on = audioType == Option::sfx ? audio->SFXOn() : audio->MusicOn();
    if (Engine::Image* image = offImage.Get()) {
        image->SetEnabled(!on);
    }
    if (Engine::Image* image = onImage.Get()) {
        image->SetEnabled(on);
    }
}

}  // namespace UI::Detail
