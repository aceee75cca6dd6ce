#pragma once

#include <string>

#include "engine/audio/AudioFwd.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFwd.h"

namespace Demo {

// A button that counts its clicks into a label (with a format such as "Taps: {0}") and plays a
// short tone on each.
class TapButton : public Engine::Selectable {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::TextLabel> counter;
    Engine::Handle<Engine::AudioSource> sound;
    std::string format = "{0}";
    float toneFrequency = 660.0f;

    ~TapButton() override;
    int Taps() const { return taps_; }

    void OnPointerClick(const Engine::PointerEventData& eventData) override;

protected:
    void OnStart() override;

private:
    void Show();

    int taps_ = 0;
};

}  // namespace Demo
