/*
 * Filters repeated pause, resume and quit requests through two flags, so the world hears each
 * change once.
 */
#include "platform/headless/AppLifecycle.h"

#include "engine/core/World.h"

namespace Headless {

void AppLifecycle::Pause() {
    if (paused_ || quit_) {
        return;
    }
    paused_ = true;
    world_->SetAppPaused(true);
}

void AppLifecycle::Resume() {
    if (!paused_ || quit_) {
        return;
    }
    paused_ = false;
    world_->SetAppPaused(false);
}

void AppLifecycle::Quit() {
    if (quit_) {
        return;
    }
    // Must come before quit_ is set, since Pause() does nothing afterwards.
    Pause();
    quit_ = true;
    world_->Quit();
}

}  // namespace Headless
