/*
 * Translates SDL events into pointer input, lifecycle changes and a few flags. Poll and Wait both
 * feed Handle, which first offers presses to a blocking overlay and then sorts the rest by type.
 * The mouse is one pointer and each finger on the game another, and the last position of each held
 * pointer is kept so that Pause can lift them all. Mouse positions arrive in window coordinates
 * and finger positions as fractions, so each kind has its own conversion through the letterbox.
 */
#include "platform/desktop/sdl/EventPump.h"

#include "engine/input/Input.h"
#include "platform/desktop/sdl/Letterbox.h"
#include "platform/headless/AppLifecycle.h"

namespace Desktop {
namespace {

// Fingers are numbered from the next id up, so the mouse never shares a pointer with one of them.
constexpr int kMouseTouch = 0;

bool IsLeftButton(const SDL_MouseButtonEvent& button) {
    // Touches also arrive as mouse events; the touch events themselves are used for those.
    return button.button == SDL_BUTTON_LEFT && button.which != SDL_TOUCH_MOUSEID;
}

}  // namespace

void EventPump::Poll(const Letterbox& layout) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, layout);
    }
}

void EventPump::Wait(const Letterbox& layout, int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
        // The wait has already taken this event off the queue, so it is handled first and the ones
        // behind it follow in order. On a timeout nothing is handled.
        Handle(event, layout);
        Poll(layout);
    }
}

int EventPump::FingerId(SDL_FingerID finger) {
    if (const auto found = fingers_.find(finger); found != fingers_.end()) {
        return found->second;
    }
    int id = kMouseTouch + 1;
    // Takes the lowest free id: with fingers 1 and 2 down, lifting 1 lets the next finger be 1
    // again. The keys of fingerPositions_ serve as the set of ids in use, so both maps have to
    // gain and lose entries together.
    while (fingerPositions_.contains(id)) {
        ++id;
    }
    fingers_.emplace(finger, id);
    fingerPositions_.emplace(id, Engine::Vector2{});
    return id;
}

bool EventPump::OverlayTakes(const SDL_Event& event) {
    // Motion is not listed and goes on to Handle, which ignores it unless a press is already held
    // on the game.
    const bool press = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP;
    if (!press || !overlayBlocking_ || !overlayBlocking_() || mouseDown_ || !fingers_.empty()) {
        return false;  // a press that began on the game ends on the game
    }
    // SDL can report one touch both as a finger event and as a mouse event. Leaving out the mouse
    // copy makes a tap count as one click; the copy is still taken from the game by the return
    // below.
    if ((event.type == SDL_MOUSEBUTTONUP && event.button.which != SDL_TOUCH_MOUSEID) ||
        event.type == SDL_FINGERUP) {
        if (overlayClicked_) {
            overlayClicked_();
        }
    }
    return true;
}

void EventPump::Handle(const SDL_Event& event, const Letterbox& layout) {
    // Comes before the switch so that a press the overlay takes neither sets mouseDown_ nor gets a
    // finger id.
    if (OverlayTakes(event)) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            leave_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        // One switch to the background can bring both events; the second finds no pointer left to
        // lift and just repeats the lifecycle call.
        case SDL_APP_DIDENTERBACKGROUND:
            Pause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Resume();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                leave_ = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A second press without a release between is ignored, so the input does not see two
            // downs in a row for the mouse.
            if (IsLeftButton(event.button) && !mouseDown_) {
                mouseDown_ = true;
                mousePosition_ = layout.WindowToScreen(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                input_->PointerDown(kMouseTouch, mousePosition_);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                mousePosition_ = layout.WindowToScreen(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                input_->PointerMove(kMouseTouch, mousePosition_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Without a press held there is nothing to release: Pause may have lifted it already,
            // or the overlay may have taken it.
            if (IsLeftButton(event.button) && mouseDown_) {
                mouseDown_ = false;
                mousePosition_ = layout.WindowToScreen(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                input_->PointerUp(kMouseTouch, mousePosition_);
            }
            break;
        case SDL_FINGERDOWN: {
            const int id = FingerId(event.tfinger.fingerId);
            fingerPositions_[id] = layout.FractionToScreen({event.tfinger.x, event.tfinger.y});
            input_->PointerDown(id, fingerPositions_[id]);
            break;
        }
        case SDL_FINGERMOTION:
            // Looks the finger up instead of calling FingerId, which would allot an id: a finger
            // that Pause has lifted but that still moves on the glass must not become a pointer
            // without a down.
            if (const auto found = fingers_.find(event.tfinger.fingerId); found != fingers_.end()) {
                fingerPositions_[found->second] = layout.FractionToScreen({event.tfinger.x, event.tfinger.y});
                input_->PointerMove(found->second, fingerPositions_[found->second]);
            }
            break;
        case SDL_FINGERUP:
            if (const auto found = fingers_.find(event.tfinger.fingerId); found != fingers_.end()) {
                input_->PointerUp(found->second, layout.FractionToScreen({event.tfinger.x, event.tfinger.y}));
                // The id is read through `found`, so the entry in fingers_ has to be erased last.
                fingerPositions_.erase(found->second);
                fingers_.erase(found);
            }
            break;
        default:
            break;
    }
}

void EventPump::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            leave_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Remembered so that a shown or focus event arriving while the window is minimised
            // does not resume the app; being restored or maximised clears it.
            minimised_ = true;
            Pause();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Pause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            Resume();
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!minimised_) {
                Resume();
            }
            break;
        default:
            break;
    }
}

// Lifts every held pointer at its last known position before pausing, as the real release may
// never reach a window in the background. The maps are cleared only after the loop, and a finger
// still on the screen then needs a new down to count again.
void EventPump::Pause() {
    if (mouseDown_) {
        mouseDown_ = false;
        input_->PointerUp(kMouseTouch, mousePosition_);
    }
    for (const auto& [id, position] : fingerPositions_) {
        input_->PointerUp(id, position);
    }
    fingers_.clear();
    fingerPositions_.clear();
    lifecycle_->Pause();
}

void EventPump::Resume() {
    lifecycle_->Resume();
}

}  // namespace Desktop
