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
#include "platform/window/WindowBackEnd.h"

namespace Desktop {

// The desktop back end (SDL2): a portrait window with the game letterboxed in it, drawing of the
// world and the UI, the mouse and touches as the engine's touches, sound through SDL_mixer, the
// application's pause and quit. Without a display it draws offscreen (SDL's offscreen driver, else
// a surface in memory), so screenshots work in CI. This header shows nothing of SDL. The program
// opens it through its module (WindowModule, module/SdlWindowModule.cpp); tests link it.
class SdlBackEnd : public WindowBackEnd {
    struct Key {
        explicit Key() = default;
    };
    struct Parts;

public:
    using Options = WindowBackEnd::Options;

    // SDL and the window (offscreen when there is no display); nullptr, logged, when SDL cannot
    // draw at all.
    static std::unique_ptr<SdlBackEnd> Open(const Options& options);
    SdlBackEnd(Key, std::unique_ptr<Parts> parts);
    ~SdlBackEnd() override;
    SdlBackEnd(const SdlBackEnd&) = delete;
    SdlBackEnd& operator=(const SdlBackEnd&) = delete;

    // Whether frames are drawn where nobody sees them.
    bool Offscreen() const override;
    // The game's screen in pixels (the letterboxed part of the window).
    Engine::Vector2 ScreenSize() const;

    // Draws, sounds and feeds input into the world: its renderer, its sound device (when there is
    // one) and its screen size. Once, before Run; the world outlives the back end's runs.
    void Attach(Engine::World& world) override;
    // Runs frames until the window is closed, Escape is pressed, the game asks to quit
    // (World::RequestQuit), the process is told to stop (SIGINT, SIGTERM) or `frames` have run;
    // while the application is paused no frame runs. With a screenshot file, the last frame is
    // written there as a PNG. Then the pause hooks and the quit hooks run.
    Headless::RunResult Run(std::optional<std::int64_t> frames,
                            const std::filesystem::path& screenshot = {}) override;
    // Draws the world as it stands (without presenting it) and writes it as a PNG; false, logged,
    // when it cannot.
    bool SaveScreenshot(const std::filesystem::path& file);

    Headless::AppLifecycle& Lifecycle();

private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace Desktop
