#include "game/screens/ToggleAudio.h"

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/level-flow/CheatManager.h"
#include "game/meta/AudioManager.h"

namespace UI::Detail {
namespace {

using Option = ToggleAudio::ToggleAudioOption;

}  // namespace

void ToggleAudio::RegisterType(Engine::TypeRegistry& registry) {
    Engine::EnumNames<Option>::Set({{Option::music, "music"}, {Option::sfx, "sfx"}});
    registry.Register<ToggleAudio, Engine::Component>("ToggleAudio")
        .Injected("audioManager", &ToggleAudio::audioManager)
        .Field("audioType", &ToggleAudio::audioType)
        .Field("value", &ToggleAudio::value)
        .Method("Toggle", &ToggleAudio::Toggle);
}

void ToggleAudio::Toggle() {
    if (Audio::AudioManager* audio = audioManager.Get()) {
        if (audioType == Option::sfx) {
            audio->SetSFXOn(value);
        } else {
            audio->SetMusicOn(value);
        }
    }
    // Sent even when there is no audio manager, and value plays no part in which symbol goes out.
    if (CheatManager* cheats = CheatManager::Instance()) {
        cheats->AddCheatSignal(audioType == Option::sfx ? '1' : '0');
    }
}

}  // namespace UI::Detail
