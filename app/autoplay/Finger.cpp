#include "app/autoplay/Finger.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/input/Input.h"
#include "engine/input/PressRouter.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ButtonBase.h"

namespace Autoplay {
namespace {

// The one finger: the primary touch, which is also what the game reads as the pointer.
constexpr int kFingerId = 0;
// Physics steps a carried object is held still on its spot, so that the areas there report it.
constexpr int kHoldFrames = 6;

// The far edges are exclusive: on a screen 1080 wide, x = 1079.5 is on it and x = 1080 is not.
bool OnScreen(Engine::Vector2 point, Engine::Vector2 screen) {
    return point.x >= 0 && point.y >= 0 && point.x < screen.x && point.y < screen.y;
}

}  // namespace

// The lift of a finger already down goes out at the old position, because position_ is replaced
// only after the new press.
void Finger::Down(Engine::Vector2 screen) {
    if (down_) {
        Up();
    }
    Engine::Input::Of(*world_).PointerDown(kFingerId, screen);
    down_ = true;
    position_ = screen;
}

// The position is kept even while the finger is up, so that a later Glide starts from where it was
// last moved to.
void Finger::MoveTo(Engine::Vector2 screen) {
    if (down_) {
        Engine::Input::Of(*world_).PointerMove(kFingerId, screen);
    }
    position_ = screen;
}

void Finger::Up() {
    if (down_) {
        Engine::Input::Of(*world_).PointerUp(kFingerId, position_);
        down_ = false;
    }
}

// The camera is looked up on each call rather than kept, because a scene change can replace it.
std::optional<Engine::Vector2> Finger::ScreenOf(Engine::Vector3 world) const {
    const Engine::Camera* camera = Engine::Camera::Main(*world_);
    if (camera == nullptr) {
        return std::nullopt;
    }
    return camera->WorldToScreen(world);
}

// Searches in two passes, first for a point with no user interface over it and then for one where
// the interface is ignored. Within a pass the first point that passes the test wins, so the result
// depends on the order of the points and stays the same for an unchanged scene.
std::optional<Engine::Vector2> Finger::PressPointOf(const Engine::SceneObject& object) const {
    if (!object.ActiveInHierarchy()) {
        return std::nullopt;
    }
    const Engine::Vector2 screen = Engine::Input::Of(*world_).ScreenSize();
    const Engine::PressRouter& router = Engine::PressRouter::Of(*world_);
    Engine::UiSystem& ui = Engine::UiSystem::Of(*world_);
    // Game objects ignore presses that land on the user interface, so a point clear of it comes
    // first; a drag is still taken under it.
    for (const bool clearOfUi : {true, false}) {
        // The top-most collider has to belong to this very object, compared by address; one on a
        // child or a parent object does not count.
        const auto pressesObject = [&](std::optional<Engine::Vector2> point) {
            if (!point || !OnScreen(*point, screen)) {
                return false;
            }
            const Engine::Collider* hit = router.ColliderAt(*point);
            return hit != nullptr && &hit->Object() == &object &&
                   (!clearOfUi || ui.RaycastAll(*point).empty());
        };
        // The object's own position first (where a player aims), then a grid over each collider.
        if (const auto middle = ScreenOf(object.GetTransform().Position()); pressesObject(middle)) {
            return middle;
        }
        // Fractions of the collider's bounds, the middle first. For bounds starting at x = -1 with
        // width 2 the columns are tried at 0, -0.4, 0.4, -0.8 and 0.8, so no point lies on the
        // edge itself.
        constexpr std::array<float, 5> kSteps{0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
        for (const Engine::Collider* collider : object.GetComponents<Engine::Collider>()) {
            if (!collider->IsActiveAndEnabled()) {
                continue;
            }
            const Engine::Rect bounds = collider->Bounds();
            for (const float u : kSteps) {
                for (const float v : kSteps) {
                    const auto point =
                        ScreenOf({bounds.x + bounds.width * u, bounds.y + bounds.height * v, 0.0f});
                    if (pressesObject(point)) {
                        return point;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// Only the middle is tried: a button covered there yields no point, even when its edges are free.
std::optional<Engine::Vector2> Finger::PressPointOf(const UI::ButtonBase& button) const {
    Engine::SceneObject& object = button.Object();
    if (!object.ActiveInHierarchy() || !button.IsActiveAndEnabled()) {
        return std::nullopt;
    }
    Engine::UiElement* element = object.GetComponent<Engine::UiElement>();
    if (element == nullptr) {
        return std::nullopt;
    }
    const Engine::Vector2 middle = element->ScreenRect().Center();
    // The top-most element under the point must be the button or a part of it.
    const std::vector<Engine::UiElement*> hits = Engine::UiSystem::Of(*world_).RaycastAll(middle);
    if (hits.empty() || !hits.front()->GetTransform().IsChildOf(object.GetTransform())) {
        return std::nullopt;
    }
    return middle;
}

// The frame between press and release lets the game see the finger down; the one after it lets the
// release take effect before the awaiting gesture goes on.
Engine::Task Finger::PressAndRelease(std::optional<Engine::Vector2> point) {
    if (!point) {
        co_return;
    }
    Down(*point);
    co_await Engine::NextFrame();
    Up();
    co_await Engine::NextFrame();
}

// The handle is resolved after the pause because the object may be gone by then, and the raw
// pointer is not used past the next wait.
Engine::Task Finger::Tap(Engine::Handle<Engine::SceneObject> object) {
    co_await Engine::Delay(kLookTime);
    const Engine::SceneObject* target = object.Get();
    const auto point = target != nullptr ? PressPointOf(*target) : std::nullopt;
    co_await PressAndRelease(point);
}

Engine::Task Finger::QuickTap(Engine::Handle<Engine::SceneObject> object) {
    const Engine::SceneObject* target = object.Get();
    co_await PressAndRelease(target != nullptr ? PressPointOf(*target) : std::nullopt);
}

Engine::Task Finger::TapButton(Engine::Handle<UI::ButtonBase> button) {
    // Real time: a button may be pressed while game time stands still (the store stops it).
    co_await Engine::DelayRealtime(kLookTime);
    const UI::ButtonBase* target = button.Get();
    const auto point = target != nullptr ? PressPointOf(*target) : std::nullopt;
    co_await PressAndRelease(point);
}

// Moves in a straight line by elapsed game time, starting one frame after the call: 0.1 s into a
// 0.4 s glide the finger is a quarter of the way. The share is capped at 1, so a long frame cannot
// overshoot, and a time of zero or less jumps there without dividing by it.
Engine::Task Finger::Glide(Engine::Vector2 to, double seconds) {
    const Engine::Vector2 from = position_;
    const double start = world_->GetTime().GameTime();
    for (;;) {
        co_await Engine::NextFrame();
        const double share =
            seconds <= 0 ? 1.0 : std::min(1.0, (world_->GetTime().GameTime() - start) / seconds);
        const auto t = static_cast<float>(share);
        MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        if (share >= 1.0) {
            co_return;
        }
    }
}

// Grip, start and end are all worked out before the press, so a drag that lacks one of them leaves
// the object untouched.
Engine::Task Finger::Drag(Engine::Handle<Engine::SceneObject> object, Engine::Vector3 to) {
    co_await Engine::Delay(kLookTime);
    const Engine::SceneObject* target = object.Get();
    const auto grip = target != nullptr ? PressPointOf(*target) : std::nullopt;
    const auto start = target != nullptr ? ScreenOf(target->GetTransform().Position()) : std::nullopt;
    const auto end = ScreenOf(to);
    if (!grip || !start || !end) {
        co_return;
    }
    // The drag keeps the offset between finger and object from the moment of the press.
    const Engine::Vector2 drop{end->x + (grip->x - start->x), end->y + (grip->y - start->y)};
    // With the object at (100, 200) on the screen, gripped at (110, 205) and due at (300, 400),
    // the finger lets go at (310, 405).
    Down(*grip);
    co_await Engine::NextFrame();
    co_await Glide(drop, kCarryTime);
    for (int frame = 0; frame < kHoldFrames; ++frame) {
        co_await Engine::NextFrame();
    }
    Up();
    co_await Engine::NextFrame();
}

}  // namespace Autoplay
