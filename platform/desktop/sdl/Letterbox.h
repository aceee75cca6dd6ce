#pragma once

#include "engine/core/math/Vector2.h"

namespace Desktop {

// A rectangle of whole output pixels, from the output's top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
};

// Where the game stands in the window: the largest rectangle of the game's aspect ratio,
// centred, with bars on the other sides. Windows and drawing outputs may differ in size (a
// high-DPI window draws more pixels than it has points); the game's screen is the rectangle in
// output pixels, from its bottom-left corner, y up, as the engine counts screen positions.
class Letterbox {
public:
    explicit Letterbox(Engine::Vector2 gameSize = {540.0f, 960.0f});

    // The window's size in points and its drawing output's in pixels.
    void Update(Engine::Vector2 windowSize, Engine::Vector2 outputSize);

    const PixelRect& Viewport() const { return viewport_; }
    // The game's screen in pixels (the viewport's size).
    Engine::Vector2 ScreenSize() const;
    // A window position (points from the top-left corner) on the game's screen.
    Engine::Vector2 WindowToScreen(Engine::Vector2 window) const;
    // A position given as fractions of the window (touch events) on the game's screen.
    Engine::Vector2 FractionToScreen(Engine::Vector2 fraction) const;

private:
    Engine::Vector2 OutputToScreen(Engine::Vector2 output) const;

    float aspect_;
    Engine::Vector2 window_;
    Engine::Vector2 output_;
    PixelRect viewport_;
};

}  // namespace Desktop
