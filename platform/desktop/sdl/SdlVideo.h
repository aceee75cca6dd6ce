#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/math/Vector2.h"
#include "platform/desktop/sdl/SdlHandles.h"

namespace Desktop {

class SdlLibrary;

// Where frames are drawn: a window on the display, a window of SDL's offscreen driver (no
// display), or a plain surface in memory (when not even that works, and for tests). Owns the
// SDL renderer; the renderer of the engine and the back end share it.
class SdlVideo {
    struct Key {
        explicit Key() = default;
    };

public:
    enum class Kind { Window, OffscreenWindow, Surface };
    struct Settings {
        std::string title = "Puzzle Parade";
        int width = 540;
        int height = 960;
        bool vsync = true;
    };

    // Whether a window can be shown here: a display is named ($DISPLAY, $WAYLAND_DISPLAY) or
    // SDL is told which video driver to use ($SDL_VIDEODRIVER).
    static bool DisplayAvailable();
    // The first of a window, an offscreen window, a surface that works; nullptr (logged) when
    // none does.
    static std::unique_ptr<SdlVideo> Open(std::shared_ptr<SdlLibrary> sdl, const Settings& settings);
    // A software renderer on a surface of that size, with no video subsystem at all.
    static std::unique_ptr<SdlVideo> OpenSurface(std::shared_ptr<SdlLibrary> sdl, int width, int height);

    SdlVideo(Key, std::shared_ptr<SdlLibrary> sdl, Kind kind, bool videoStarted);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    Kind GetKind() const { return kind_; }
    bool Offscreen() const { return kind_ != Kind::Window; }
    SDL_Renderer* Renderer() const { return renderer_.get(); }
    SDL_Window* Window() const { return window_.get(); }
    // Whether presenting waits for the display's refresh.
    bool VsyncActive() const { return vsync_; }

    // The window's size in points and the drawing output's in pixels (more on high-DPI screens).
    Engine::Vector2 WindowSize() const;
    Engine::Vector2 OutputSize() const;
    // What is drawn so far, as 8-bit RGBA pixels; nullptr (logged) when it cannot be read.
    SdlSurfacePtr ReadPixels() const;
    void Present();

private:
    static std::unique_ptr<SdlVideo> OpenWindow(const std::shared_ptr<SdlLibrary>& sdl,
                                                const Settings& settings, bool offscreen);

    std::shared_ptr<SdlLibrary> sdl_;
    Kind kind_;
    bool videoStarted_;
    bool vsync_ = false;
    // Declared after the window and surface they draw into, so they go first.
    SdlWindowPtr window_;
    SdlSurfacePtr surface_;
    SdlRendererPtr renderer_;
};

}  // namespace Desktop
