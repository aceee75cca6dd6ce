#include "app/autoplay/WinScreen.h"

#include "engine/core/World.h"
#include "game/screens/ButtonBase.h"

#if __has_include("game/screens/WinScreenManager.h")
#include "game/screens/ActionButton.h"
#include "game/screens/WinScreenManager.h"
#define PP_AUTOPLAY_HAS_WIN_SCREEN 1
#endif

namespace Autoplay {

Engine::Handle<UI::ButtonBase> WinScreen::ContinueButton(Engine::World& world) {
#ifdef PP_AUTOPLAY_HAS_WIN_SCREEN
    const UI::WinScreenManager* screen = world.FindComponent<UI::WinScreenManager>();
    return screen != nullptr ? Engine::Handle<UI::ButtonBase>(screen->nextButton) : nullptr;
#else
    // A build without the game's win screen: a won level leaves its scene on its own.
    static_cast<void>(world);
    return nullptr;
#endif
}

}  // namespace Autoplay
