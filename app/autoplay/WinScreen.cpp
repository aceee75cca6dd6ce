/*
 * Looks up the win screen afresh on each call and hands out its next button, or a null handle
 * while none is found.
 */
#include "app/autoplay/WinScreen.h"

#include "engine/core/World.h"
#include "game/screens/ActionButton.h"
#include "game/screens/WinScreenManager.h"

namespace Autoplay {

Engine::Handle<UI::ButtonBase> WinScreen::ContinueButton(Engine::World& world) {
    const UI::WinScreenManager* screen = world.FindComponent<UI::WinScreenManager>();
    return screen != nullptr ? Engine::Handle<UI::ButtonBase>(screen->nextButton) : nullptr;
}

}  // namespace Autoplay
