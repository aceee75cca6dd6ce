#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"

namespace UI {
class ButtonBase;
}

namespace Autoplay {

// Where a won level's win screen lets the player go on: its continue button, once the screen is
// in the scene. The autoplay presses it like a player (when the pointer can reach it).
class WinScreen {
public:
    static Engine::Handle<UI::ButtonBase> ContinueButton(Engine::World& world);
};

}  // namespace Autoplay
