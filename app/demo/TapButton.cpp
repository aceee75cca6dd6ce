/*
 * Counts clicks, writes the count into a label through a format string and plays a sound. The
 * label and the sound are both optional, and each is skipped when not set.
 */
#include "app/demo/TapButton.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/text/CompositeFormat.h"
#include "engine/ui/TextLabel.h"

namespace Demo {

void TapButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<TapButton, Engine::Selectable>("Demo.TapButton")
        .Field("counter", &TapButton::counter)
        .Field("sound", &TapButton::sound)
        .Field("format", &TapButton::format)
        .Field("toneFrequency", &TapButton::toneFrequency);
}

TapButton::~TapButton() = default;

void TapButton::OnStart() {
    // A tone is generated only when the source has no clip, so a clip set in the scene is kept.
    if (sound != nullptr && sound->clip == nullptr) {
        sound->clip = Engine::AudioClip::Tone(0.12, toneFrequency, 22050, 0.35f);
    }
    // Shows the count of zero before the first tap.
    Show();
}

void TapButton::OnPointerClick(const Engine::PointerEventData& /*eventData*/) {
    ++taps_;
    Show();
    if (sound != nullptr) {
        sound->Play();
    }
}

void TapButton::Show() {
    if (counter == nullptr) {
        return;
    }
    const Engine::FormatResult shown = Engine::CompositeFormat::Format(format, taps_);
    // A bad format leaves the label's old text in place and logs an error; the count and the sound
    // carry on.
    if (!shown.ok) {
        Engine::Log::Error("the tap counter's format does not work: " + shown.error, Object().Name());
        return;
    }
    counter->SetText(shown.text);
}

}  // namespace Demo
