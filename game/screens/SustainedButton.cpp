#include "game/screens/SustainedButton.h"

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/time/Time.h"

namespace UI {

void SustainedButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SustainedButton, ButtonBase>("SustainedButton")
        .Field("OnSustained", &SustainedButton::OnSustained)
        .Field("sustainedCallsDelay", &SustainedButton::sustainedCallsDelay)
        .Field("lastSustainedCall", &SustainedButton::lastSustainedCall);
}

void SustainedButton::OnFrame() {
    if (CurrentState() != Engine::SelectionState::Pressed) {
        return;
    }
    const auto now = static_cast<float>(GetWorld().GetTime().GameTime());
    // With the default delay of 0.333, a call at 2.0 holds back the next one until game time
    // passes 2.333. The stored time survives a release, so quick presses cannot beat that rate.
    if (now > lastSustainedCall + sustainedCallsDelay) {
        if (OnSustained.HasCalls()) {
            OnSustained.Invoke();
        }
        lastSustainedCall = now;
    }
}

}  // namespace UI
