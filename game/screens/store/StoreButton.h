#pragma once

#include "engine/core/Handle.h"
#include "game/screens/ButtonBase.h"

namespace Quorvel::Sequences::Detail {
class Sequencer;
}

namespace UI {

// Opens the store: a press hides the button, starts the sequence that shows the store and stops
// game time (time scale 0) while the store is open; CloseStore, bound to the store's close
// control, lets time run again. The sequence must therefore consist of steps that end at once.
// With hideOnPressed, any touch that is not a press of this button dismisses it, so it is offered
// only until the player starts playing.
class StoreButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    bool hideOnPressed = true;
    Engine::Handle<Quorvel::Sequences::Detail::Sequencer> secuencer;

    void CloseStore();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnSubmit() override;
};

}  // namespace UI
