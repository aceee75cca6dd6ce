#pragma once

#include <optional>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/System.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/Touch.h"

namespace Engine {

// The pointer and touch state of the current frame. The platform back end (or a test) reports
// finger and mouse events as they come; at the start of the input phase they become this frame's
// touches: a finger that went down is Began, then Moved or Stationary, and Ended in the frame
// it lifted, gone the frame after.
class Input final : public System {
public:
    static constexpr int kOrder = 100;

    explicit Input(World& world);
    static Input& Of(World& world);
    int Order() const override { return kOrder; }

    // ---- events from the back end or a test ----
    void PointerDown(int id, Vector2 screenPosition);
    void PointerMove(int id, Vector2 screenPosition);
    void PointerUp(int id, Vector2 screenPosition);
    void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }

    // ---- this frame ----
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // The first touch (the main mouse button on desktop).
    std::optional<Touch> PrimaryTouch() const;
    bool PointerPressedThisFrame() const;
    bool PointerHeld() const;
    bool PointerReleasedThisFrame() const;
    // Where the primary pointer is (or last was).
    Vector2 PointerPosition() const { return pointerPosition_; }
    Vector2 ScreenSize() const { return screenSize_; }

    void ProcessInput() override;

private:
    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        int id;
        Vector2 position;
    };

    Touch* Find(int id);

    std::vector<Event> pending_;
    std::vector<Touch> touches_;
    Vector2 pointerPosition_{};
    Vector2 screenSize_{1080.0f, 1920.0f};
};

}  // namespace Engine
