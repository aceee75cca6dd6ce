/*
 * Turns pointer events into the list of touches for one frame. The three reporting calls only
 * append to pending_; ProcessInput first ages the touches of the last frame, then applies the
 * queue in order of arrival. The single-pointer queries read the front of touches_, the finger
 * that has been listed longest, so a second finger does not show in them while the first is there.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

Input::Input(World& /*world*/) {}

Input& Input::Of(World& world) {
    return world.SystemOf<Input>();
}

void Input::PointerDown(int id, Vector2 screenPosition) {
    pending_.push_back({EventKind::Down, id, screenPosition});
}

void Input::PointerMove(int id, Vector2 screenPosition) {
    pending_.push_back({EventKind::Move, id, screenPosition});
}

void Input::PointerUp(int id, Vector2 screenPosition) {
    pending_.push_back({EventKind::Up, id, screenPosition});
}

// The result points into touches_ and is good only until the list grows or shrinks, so
// ProcessInput looks it up again for each event.
Touch* Input::Find(int id) {
    const auto found =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return found == touches_.end() ? nullptr : &*found;
}

void Input::ProcessInput() {
    // Last frame's lifted fingers go; the others stand still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    // Comes after the removal above, since it would turn an Ended touch back into Stationary and
    // keep it listed.
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    std::vector<Event> deferred;
    for (const Event& event : pending_) {
        Touch* touch = Find(event.id);
        // A Down and Up reported together give Began in this frame, Ended in the next, and no
        // touch in the one after.
        if (event.kind == EventKind::Up && touch != nullptr && touch->phase == TouchPhase::Began) {
            deferred.push_back(event);  // a tap within one frame still shows its Began frame
            continue;
        }
        switch (event.kind) {
            case EventKind::Down:
                if (touch == nullptr) {
                    touches_.push_back({event.id, event.position, {}, TouchPhase::Began});
                }
                break;
            case EventKind::Move:
                if (touch != nullptr && touch->phase != TouchPhase::Ended) {
                    // Adds up over the frame: moves from x 100 to 110 and then 125 leave a delta
                    // of 25.
                    touch->deltaPosition += event.position - touch->position;
                    touch->position = event.position;
                    // A finger that goes down and moves in the same frame stays Began, so readers
                    // do not miss the press.
                    if (touch->phase != TouchPhase::Began) {
                        touch->phase = TouchPhase::Moved;
                    }
                }
                break;
            case EventKind::Up:
                if (touch != nullptr) {
                    touch->deltaPosition += event.position - touch->position;
                    touch->position = event.position;
                    touch->phase = TouchPhase::Ended;
                }
                break;
        }
    }
    // The lifts held back stand first in the next frame's queue, ahead of events reported in the
    // meantime.
    pending_ = std::move(deferred);
    if (!touches_.empty()) {
        pointerPosition_ = touches_.front().position;
    }
}

std::optional<Touch> Input::PrimaryTouch() const {
    if (touches_.empty()) {
        return std::nullopt;
    }
    return touches_.front();
}

bool Input::PointerPressedThisFrame() const {
    return !touches_.empty() && touches_.front().phase == TouchPhase::Began;
}

bool Input::PointerHeld() const {
    return !touches_.empty() && touches_.front().phase != TouchPhase::Ended;
}

bool Input::PointerReleasedThisFrame() const {
    return !touches_.empty() && touches_.front().phase == TouchPhase::Ended;
}

}  // namespace Engine
