/*
 * Answers from live engine state whether a button would take a press now, and dismisses a
 * full-screen ad that has run out.
 */
#include "app/autoplay/Controls.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/AdMediationSdk.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/AdScreen.h"
#include "engine/ui/UiGroup.h"
#include "game/screens/ButtonBase.h"

namespace Autoplay {

bool Controls::Pressable(const UI::ButtonBase& button) {
    const Engine::SceneObject& object = button.Object();
    // A button still fading in, say at opacity 0.5, is refused; 0.99 leaves room for rounding.
    return object.ActiveInHierarchy() && button.IsInteractable() &&
           Engine::UiGroup::OpacityAt(object) >= 0.99f && Engine::UiGroup::ReceivesPointerAt(object);
}

void Controls::CloseFinishedAd(Engine::World& world) {
    Engine::AdScreen* screen = Engine::Platform::Of(world).Ads().Screen();
    if (screen == nullptr) {
        return;
    }
    // An ad with 2 seconds remaining, or one not closable, stays up.
    if (const auto ad = screen->FullScreenAdShown(); ad && ad->closable && ad->remaining <= 0.0) {
        screen->CloseFullScreenAd();
    }
}

}  // namespace Autoplay
