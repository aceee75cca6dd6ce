#pragma once

#include "engine/core/events/ActionList.h"
#include "engine/core/events/Event.h"
#include "game/screens/ButtonBase.h"

namespace UI {

// A button whose action comes from outside: the action list set in the scene, then the code
// handlers of OnButtonSubmitted (which receive the button). Subclasses with an action of their
// own run it first, then call ActionButton::OnSubmit().
class ActionButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Event<ActionButton&> OnButtonSubmitted;
    Engine::ActionList<> OnSubmitted;

protected:
    void OnSubmit() override;
};

}  // namespace UI
