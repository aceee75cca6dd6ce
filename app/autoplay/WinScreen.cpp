#include "app/autoplay/WinScreen.h"

#include "engine/core/World.h"
#include "game/screens/ButtonBase.h"

namespace Autoplay {

Engine::Handle<UI::ButtonBase> WinScreen::ContinueButton(Engine::World& /*world*/) {
    // The game's win screen is not in this build yet: a won level leaves its scene on its own.
    return nullptr;
}

}  // namespace Autoplay
