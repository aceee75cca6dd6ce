/*
 * Provides the SDL renderer that frames are drawn with, on the best target that can be had. Open
 * tries a window on the display, then SDL's offscreen driver, then a bare surface in memory, and
 * each failed attempt cleans up after itself before the next begins. The kind of target and the
 * vsync state are settled while opening and do not change afterwards; the back end paces its loop
 * by them. Drawing goes through the renderer, and the finished frame is either read back with
 * ReadPixels or shown with Present.
 */
#include "platform/desktop/sdl/SdlVideo.h"

#include <string_view>

#include "engine/core/Log.h"
#include "platform/desktop/sdl/SdlLibrary.h"
#include "platform/window/WindowModule.h"

namespace Desktop {
namespace {

bool DriverIsOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is running, and a string_view must not be built from
    // null.
    const std::string_view name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

void LogSdlError(std::string_view what) {
    // SDL keeps only its latest error, so this has to be called before another SDL call can
    // replace the text.
    Engine::Log::Error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

bool SdlVideo::DisplayAvailable() {
    return WindowModule::DisplayAvailable();
}

SdlVideo::SdlVideo(Key, std::shared_ptr<SdlLibrary> sdl, Kind kind, bool videoStarted)
    : sdl_(std::move(sdl)), kind_(kind), videoStarted_(videoStarted) {}

// The renderer goes first because it draws into the window or surface. The video subsystem is
// stopped only after the window is gone, and sdl_, released after this body, may then shut SDL
// down altogether.
SdlVideo::~SdlVideo() {
    renderer_.reset();
    surface_.reset();
    window_.reset();
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::unique_ptr<SdlVideo> SdlVideo::OpenWindow(const std::shared_ptr<SdlLibrary>& sdl,
                                               const Settings& settings, bool offscreen) {
    if (offscreen) {
        // Override priority is needed because an ordinary hint gives way to the SDL_VIDEODRIVER
        // environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogSdlError(offscreen ? "SDL's offscreen video does not start" : "SDL video does not start");
        return nullptr;
    }
    // The running driver is asked, not the `offscreen` argument: the environment may have picked
    // an offscreen driver for an ordinary attempt.
    const Kind kind = DriverIsOffscreen() ? Kind::OffscreenWindow : Kind::Window;
    // From here on the object owns the started video subsystem, so each early return below also
    // stops it.
    auto video = std::make_unique<SdlVideo>(Key(), sdl, kind, true);
    if (kind == Kind::OffscreenWindow) {
        // Pure software drawing: the same pixels everywhere, and no GPU driver loaded for it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // SDL reads this hint when a texture is created, so it has to be set before the caches make
    // theirs.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    video->window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!video->window_) {
        LogSdlError("no window can be made");
        return nullptr;
    }
    if (kind == Kind::Window) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (settings.vsync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        video->renderer_.reset(SDL_CreateRenderer(video->window_.get(), -1, flags));
        if (!video->renderer_) {
            LogSdlError("no accelerated renderer; drawing in software");
        }
    }
    // Reached without a renderer in two cases: an offscreen window, for which no accelerated one
    // is tried, and a window whose accelerated renderer failed.
    if (!video->renderer_) {
        video->renderer_.reset(SDL_CreateRenderer(video->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!video->renderer_) {
        LogSdlError("no renderer for the window");
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(video->renderer_.get(), &info) == 0) {
        // Read back from the renderer, since vsync may be asked for and not granted. The back end
        // then paces the frames itself.
        video->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Engine::Log::Info(std::string("drawing with SDL's ") + info.name + " renderer, video driver " +
                          SDL_GetCurrentVideoDriver() +
                          (kind == Kind::OffscreenWindow ? " (offscreen: the window is not shown)" : ""));
    }
    return video;
}

std::unique_ptr<SdlVideo> SdlVideo::Open(std::shared_ptr<SdlLibrary> sdl, const Settings& settings) {
    if (DisplayAvailable()) {
        // When this attempt fails after starting video, its destructor stops the subsystem again.
        // Otherwise the offscreen attempt would join the running driver and its hint would have no
        // effect.
        if (auto video = OpenWindow(sdl, settings, false)) {
            return video;
        }
        Engine::Log::Error("no window on the display; drawing offscreen");
    }
    if (auto video = OpenWindow(sdl, settings, true)) {
        return video;
    }
    Engine::Log::Error("SDL's offscreen video does not work; drawing on a surface in memory");
    return OpenSurface(std::move(sdl), settings.width, settings.height);
}

std::unique_ptr<SdlVideo> SdlVideo::OpenSurface(std::shared_ptr<SdlLibrary> sdl, int width, int height) {
    // No video subsystem was started, so false keeps the destructor from stopping one.
    auto video = std::make_unique<SdlVideo>(Key(), std::move(sdl), Kind::Surface, false);
    video->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!video->surface_) {
        LogSdlError("no surface to draw on");
        return nullptr;
    }
    // This renderer writes straight into the surface, which therefore has to outlive it.
    video->renderer_.reset(SDL_CreateSoftwareRenderer(video->surface_.get()));
    if (!video->renderer_) {
        LogSdlError("no software renderer");
        return nullptr;
    }
    return video;
}

Engine::Vector2 SdlVideo::WindowSize() const {
    if (!window_) {
        // A bare surface has no window; its points and pixels are the same, so the letterbox sees
        // a scale of one.
        return OutputSize();
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Engine::Vector2 SdlVideo::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

SdlSurfacePtr SdlVideo::ReadPixels() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the layout the
    // PNG encoder expects.
    SdlSurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixels) {
        LogSdlError("no surface for the frame's pixels");
        return nullptr;
    }
    // Reading covers the viewport: widen it to the whole output first.
    SDL_RenderSetViewport(renderer_.get(), nullptr);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels,
                             pixels->pitch) != 0) {
        LogSdlError("the frame's pixels cannot be read");
        return nullptr;
    }
    return pixels;
}

void SdlVideo::Present() {
    SDL_RenderPresent(renderer_.get());
}

}  // namespace Desktop
