/*
 * Fits a rectangle of fixed aspect ratio into the drawing output and maps window positions onto
 * it. Update stores both sizes and the viewport that the conversions read, so it must run after a
 * resize before positions are converted.
 */
#include "platform/desktop/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Desktop {

Letterbox::Letterbox(Engine::Vector2 gameSize)
    : aspect_(gameSize.x > 0.0f && gameSize.y > 0.0f ? gameSize.x / gameSize.y : 9.0f / 16.0f) {
    Update(gameSize, gameSize);
}

void Letterbox::Update(Engine::Vector2 windowSize, Engine::Vector2 outputSize) {
    // At least 1 each way, since these sizes are divided by here and in WindowToScreen.
    window_ = {std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f)};
    output_ = {std::max(outputSize.x, 1.0f), std::max(outputSize.y, 1.0f)};
    const int outputWidth = static_cast<int>(output_.x);
    const int outputHeight = static_cast<int>(output_.y);
    int width = outputWidth;
    int height = outputHeight;
    // An output of 1920 × 1080 at 9:16 is too wide: the width becomes 607.5, rounded to 608, and x
    // is 656.
    if (output_.x / output_.y > aspect_) {
        width = std::clamp(static_cast<int>(std::lround(output_.y * aspect_)), 1, outputWidth);
    } else {
        height = std::clamp(static_cast<int>(std::lround(output_.x / aspect_)), 1, outputHeight);
    }
    viewport_ = {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

Engine::Vector2 Letterbox::ScreenSize() const {
    return {static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)};
}

// Not clamped: a position in the bars comes out negative or beyond ScreenSize.
Engine::Vector2 Letterbox::OutputToScreen(Engine::Vector2 output) const {
    return {output.x - static_cast<float>(viewport_.x),
            static_cast<float>(viewport_.y + viewport_.height) - output.y};
}

Engine::Vector2 Letterbox::WindowToScreen(Engine::Vector2 window) const {
    return OutputToScreen({window.x * output_.x / window_.x, window.y * output_.y / window_.y});
}

Engine::Vector2 Letterbox::FractionToScreen(Engine::Vector2 fraction) const {
    return OutputToScreen({fraction.x * output_.x, fraction.y * output_.y});
}

}  // namespace Desktop
