#pragma once

#include "engine/core/CoreFwd.h"

namespace Headless {

// The application's life as the game hears it: going to the background and coming back, each
// told once however many times the system repeats it, and quitting, which first pauses (when
// not paused already) so that what the game stores on pause is stored on quit too.
class AppLifecycle {
public:
    explicit AppLifecycle(Engine::World& world) : world_(&world) {}

    // OnAppPaused(true) on every active component, unless paused already.
    void Pause();
    // OnAppPaused(false), when paused.
    void Resume();
    // The pause hooks (when not paused), then World::Quit: OnAppQuit and the quit hooks. Once.
    void Quit();

    bool Paused() const { return paused_; }
    bool HasQuit() const { return quit_; }

private:
    Engine::World* world_;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace Headless
