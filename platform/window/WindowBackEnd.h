#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/CoreFwd.h"
#include "platform/headless/RunResult.h"

namespace Desktop {

// A back end that runs the world in a window, as the program sees it. The one there is (SDL,
// platform/desktop/sdl) is a module the program loads when a window opens (WindowModule), so a
// run without one never maps the window, sound, font and image libraries.
class WindowBackEnd {
public:
    struct Options {
        std::string title = "Puzzle Parade";
        // The window at start; the game keeps this aspect ratio however the window is resized.
        int width = 540;
        int height = 960;
        bool vsync = true;
        // Open the sound device (tests leave it closed).
        bool sound = true;
    };
    // What a window module exports under WindowModule::kEntryPoint: `opened` is the back end with
    // its window (offscreen when there is no display), left empty (logged) when none can be drawn.
    using OpenFunction = void(const Options& options, std::unique_ptr<WindowBackEnd>& opened);

    WindowBackEnd() = default;
    virtual ~WindowBackEnd() = default;
    WindowBackEnd(const WindowBackEnd&) = delete;
    WindowBackEnd& operator=(const WindowBackEnd&) = delete;

    // Whether frames are drawn where nobody sees them.
    virtual bool Offscreen() const = 0;
    // Draws, sounds and feeds input into the world. Once, before Run; the world outlives the back
    // end's runs.
    virtual void Attach(Engine::World& world) = 0;
    // Runs frames until the window is closed, the game or the process asks to quit, or `frames`
    // have run; with a screenshot file, the last frame is written there as a PNG.
    virtual Headless::RunResult Run(std::optional<std::int64_t> frames,
                                    const std::filesystem::path& screenshot = {}) = 0;
};

}  // namespace Desktop
