#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"
#include "platform/headless/AppLifecycle.h"
#include "platform/headless/RunResult.h"

namespace Desktop {

// The desktop back end (SDL2): a portrait window with the game letterboxed in it, drawing of the
// world and the UI, the mouse and touches as the engine's touches, sound through SDL_mixer, the
// application's pause and quit. Without a display it draws offscreen (SDL's offscreen driver, else
// a surface in memory), so screenshots work in CI. This header shows nothing of SDL: the
// program that uses it stays free of it.
class SdlBackEnd {
    struct Key {
        explicit Key() = default;
    };
    struct Parts;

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

    // Whether a window can be shown here (a display is named, or SDL is told which driver to use).
    static bool DisplayAvailable();
    // SDL and the window (offscreen when there is no display); nullptr, logged, when SDL cannot
    // draw at all.
    static std::unique_ptr<SdlBackEnd> Open(const Options& options);
    SdlBackEnd(Key, std::unique_ptr<Parts> parts);
    ~SdlBackEnd();
    SdlBackEnd(const SdlBackEnd&) = delete;
    SdlBackEnd& operator=(const SdlBackEnd&) = delete;

    // Whether frames are drawn where nobody sees them.
    bool Offscreen() const;
    // The game's screen in pixels (the letterboxed part of the window).
    Engine::Vector2 ScreenSize() const;

    // Draws, sounds and feeds input into the world: its renderer, its sound device (when there is
    // one) and its screen size. Once, before Run; the world outlives the back end's runs.
    void Attach(Engine::World& world);
    // Runs frames until the window is closed, Escape is pressed, the game asks to quit
    // (World::RequestQuit), the process is told to stop (SIGINT, SIGTERM) or `frames` have run;
    // while the application is paused no frame runs. With a screenshot file, the last frame is
    // written there as a PNG. Then the pause hooks and the quit hooks run.
    Headless::RunResult Run(std::optional<std::int64_t> frames, const std::filesystem::path& screenshot = {});
    // Draws the world as it stands (without presenting it) and writes it as a PNG; false, logged,
    // when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file);

    Headless::AppLifecycle& Lifecycle();

private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace Desktop
