#pragma once

#include <functional>

#include <SDL2/SDL.h>

#include <map>
#include <utility>

#include "engine/core/math/Vector2.h"
#include "engine/input/InputFwd.h"

namespace Headless {
class AppLifecycle;
}

namespace Desktop {

class Letterbox;

// Turns SDL's events into the engine's: the left mouse button is touch 0 and real fingers are
// touches 1, 2, ... (positions through the letterbox, on the game's screen); minimising, hiding
// or leaving the window pauses the application and coming back resumes it; closing the window,
// Escape (or a phone's back key) asks to leave. Touches held when the application pauses are
// released, so none is left pressed.
class EventPump {
public:
    EventPump(Engine::Input& input, Headless::AppLifecycle& lifecycle)
        : input_(&input), lifecycle_(&lifecycle) {}

    // Handles every event waiting.
    void Poll(const Letterbox& layout);
    // Waits up to `milliseconds` for an event, then handles those waiting (while paused).
    void Wait(const Letterbox& layout, int milliseconds);
    void Handle(const SDL_Event& event, const Letterbox& layout);

    bool LeaveRequested() const { return leave_; }
    // While `blocking` answers true (a full-screen ad is on screen), presses do not reach the game:
    // a mouse click or a finger lifted calls `clicked` instead.
    void SetOverlay(std::function<bool()> blocking, std::function<void()> clicked) {
        overlayBlocking_ = std::move(blocking);
        overlayClicked_ = std::move(clicked);
    }
    // Whether the window showed parts that must be drawn again since the last call.
    bool TakeExposed() { return std::exchange(exposed_, false); }

private:
    void HandleWindow(const SDL_WindowEvent& event);
    void Pause();
    void Resume();
    int FingerId(SDL_FingerID finger);

    Engine::Input* input_;
    Headless::AppLifecycle* lifecycle_;
    bool OverlayTakes(const SDL_Event& event);

    std::function<bool()> overlayBlocking_;
    std::function<void()> overlayClicked_;
    bool leave_ = false;
    bool exposed_ = false;
    bool minimised_ = false;
    bool mouseDown_ = false;
    Engine::Vector2 mousePosition_{};
    std::map<SDL_FingerID, int> fingers_;
    std::map<int, Engine::Vector2> fingerPositions_;
};

}  // namespace Desktop
