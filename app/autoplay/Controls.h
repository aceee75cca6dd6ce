#pragma once

#include "engine/core/CoreFwd.h"

namespace UI {
class ButtonBase;
}

namespace Autoplay {

// What a player sees of the screen: whether a button can be pressed now, and a full-screen ad
// that has played and waits to be closed.
class Controls {
public:
    // Shown in full, interactable and taking the pointer: a player would press it now.
    static bool Pressable(const UI::ButtonBase& button);
    // Closes a full-screen ad that a back end draws once it has played to its end.
    static void CloseFinishedAd(Engine::World& world);
};

}  // namespace Autoplay
