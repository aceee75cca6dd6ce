#pragma once

#include "engine/core/events/ActionList.h"
#include "game/screens/ButtonBase.h"

namespace UI {

// Fires its action again and again while it is held down: at most once per sustainedCallsDelay
// seconds of game time, the first time on the first frame of a press. A click alone does nothing.
class SustainedButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::ActionList<> OnSustained;
    float sustainedCallsDelay = 0.333f;
    float lastSustainedCall = 0.0f;

protected:
    void OnSubmit() override {}
    void OnFrame() override;
};

}  // namespace UI
