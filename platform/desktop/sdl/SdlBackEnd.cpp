/*
 * Opens SDL and something to draw on, ties both to one game world and drives that world frame by
 * frame. Open comes first, then Attach gives the world its renderer, screen size and, where
 * wanted, a sound device, and only then can Run do its work. A round of Run fits the letterbox,
 * polls events against it, and then either waits because the game is paused or runs one world
 * frame. The state shared by these steps sits in Parts. The renderer belongs to the world, so Run
 * looks it up again each round and stops when it has been replaced.
 */
#include "platform/desktop/sdl/SdlBackEnd.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/AdScreen.h"
#include "engine/render/RenderSystem.h"
#include "platform/desktop/sdl/EventPump.h"
#include "platform/desktop/sdl/FontFinder.h"
#include "platform/desktop/sdl/SdlAudioDevice.h"
#include "platform/desktop/sdl/SdlLibrary.h"
#include "platform/desktop/sdl/SdlRenderer.h"
#include "platform/desktop/sdl/SdlVideo.h"
#include "platform/headless/StopSignal.h"

namespace Desktop {
namespace {

// While paused, the loop looks at the window this often (milliseconds).
constexpr int kPausedWaitMs = 100;
// Without vsync a visible window is paced at about this many frames per second.
constexpr Uint64 kPacedFrameMs = 16;

}  // namespace

struct SdlBackEnd::Parts {
    Options options;
    std::shared_ptr<SdlLibrary> sdl;
    // The world's renderer holds a share of this too, so the window and SDL stay alive until both
    // the back end and that renderer have let go.
    std::shared_ptr<SdlVideo> video;
    Engine::World* world = nullptr;
    // Owned by the world's render service.
    SdlRenderer* renderer = nullptr;
    std::unique_ptr<Headless::AppLifecycle> lifecycle;
    std::unique_ptr<EventPump> events;

    // The renderer, unless the world's render service was given another one since.
    SdlRenderer* Renderer() const {
        if (world == nullptr || renderer == nullptr) {
            return nullptr;
        }
        // Only the addresses are compared: a replaced renderer may already be destroyed, so the
        // stored pointer must not be followed before it has matched.
        return Engine::RenderSystem::Of(*world).GetRenderer() == renderer ? renderer : nullptr;
    }
};

std::unique_ptr<SdlBackEnd> SdlBackEnd::Open(const Options& options) {
    auto parts = std::make_unique<Parts>();
    parts->options = options;
    parts->sdl = SdlLibrary::Start();
    if (!parts->sdl) {
        return nullptr;
    }
    parts->video = SdlVideo::Open(parts->sdl, {options.title, options.width, options.height, options.vsync});
    if (!parts->video) {
        return nullptr;
    }
    // Key is a private type, so make_unique can call the public constructor from here while code
    // outside the class cannot name what it needs.
    return std::make_unique<SdlBackEnd>(Key(), std::move(parts));
}

SdlBackEnd::SdlBackEnd(Key, std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

SdlBackEnd::~SdlBackEnd() = default;

bool SdlBackEnd::Offscreen() const {
    return parts_->video->Offscreen();
}

Engine::Vector2 SdlBackEnd::ScreenSize() const {
    if (const SdlRenderer* renderer = parts_->Renderer()) {
        return renderer->Layout().ScreenSize();
    }
    // Before Attach, or once the world has another renderer, the answer is the size asked for in
    // the options.
    return {static_cast<float>(parts_->options.width), static_cast<float>(parts_->options.height)};
}

void SdlBackEnd::Attach(Engine::World& world) {
    Parts& parts = *parts_;
    parts.world = &world;
    const Engine::Vector2 gameSize{static_cast<float>(parts.options.width),
                                   static_cast<float>(parts.options.height)};
    auto renderer = std::make_unique<SdlRenderer>(
        world, parts.video,
        FontFinder::Chain(FontFinder::GameFolders(world.Folders().BuiltIn()), FontFinder::SystemFolders()),
        gameSize);
    // Taken before the move below empties the local pointer; the screen size is read from it
    // before the move for the same reason.
    parts.renderer = renderer.get();
    Engine::Input::Of(world).SetScreenSize(renderer->UpdateLayout().ScreenSize());
    Engine::RenderSystem::Of(world).SetRenderer(std::move(renderer));
    if (!parts.options.sound) {
        // Tests leave the sound closed and need no word about it.
    } else if (parts.video->Offscreen()) {
        // Nobody hears a run that nobody sees: the sound device is not even asked for.
        Engine::Log::Info("drawing offscreen: no sound device is opened; the game runs silent");
    } else if (auto device = SdlAudioDevice::Open(parts.sdl)) {
        Engine::AudioSystem::Of(world).SetDevice(std::move(device));
    }
    parts.lifecycle = std::make_unique<Headless::AppLifecycle>(world);
    parts.events = std::make_unique<EventPump>(Engine::Input::Of(world), *parts.lifecycle);
    // The desktop ad stand-in's full-screen ads are drawn here and wait for the player's close.
    Engine::Platform& platform = Engine::Platform::Of(world);
    if (Engine::AdScreen* screen = platform.Ads().Screen()) {
        screen->SetDrawnByBackEnd(true);
    }
    // Both callbacks look the ad screen up on each call and treat a missing one as no ad. They
    // keep a reference to the world's Platform, so they must not be called once the world is gone.
    parts.events->SetOverlay(
        [&platform] {
            const Engine::AdScreen* screen = platform.Ads().Screen();
            return screen != nullptr && screen->FullScreenAdShown().has_value();
        },
        [&platform] {
            Engine::AdScreen* screen = platform.Ads().Screen();
            const auto ad = screen != nullptr ? screen->FullScreenAdShown() : std::nullopt;
            // An ad that is not closable at this moment stays up.
            if (ad && ad->closable) {
                screen->CloseFullScreenAd();
            }
        });
}

Headless::AppLifecycle& SdlBackEnd::Lifecycle() {
    return *parts_->lifecycle;
}

Headless::RunResult SdlBackEnd::Run(std::optional<std::int64_t> frames,
                                    const std::filesystem::path& screenshot) {
    Parts& parts = *parts_;
    Headless::RunResult result;
    if (parts.world == nullptr) {
        Engine::Log::Error("the desktop back end runs no world: Attach was not called");
        result.ok = false;
        return result;
    }
    Engine::World& world = *parts.world;
    Engine::Input& input = Engine::Input::Of(world);
    // Presenting with vsync already holds the loop to the display, and an offscreen run should go
    // as fast as it can. Neither answer changes once the video is open, so one look is enough.
    const bool paced = !parts.video->Offscreen() && !parts.video->VsyncActive();
    const Headless::StopSignal stop;
    std::optional<bool> captured;
    for (;;) {
        SdlRenderer* renderer = parts.Renderer();
        if (renderer == nullptr) {
            Engine::Log::Error("the world's renderer was replaced; the desktop back end stops");
            break;
        }
        const Letterbox& layout = renderer->UpdateLayout();
        parts.events->Poll(layout);
        // Tested before the pause, so a paused game can still be closed. The count is tested
        // before a frame runs, so a limit of 0 runs none.
        if (parts.events->LeaveRequested() || stop.Received() || world.QuitRequested() ||
            (frames && result.frames >= *frames)) {
            break;
        }
        // A paused round does not raise result.frames, and the world stands still; an exposed
        // window is redrawn from its present state.
        if (parts.lifecycle->Paused()) {
            parts.events->Wait(layout, kPausedWaitMs);
            if (parts.events->TakeExposed()) {
                renderer->RenderWorld(Engine::RenderSystem::Of(world).BuildDrawList());
            }
            continue;
        }
        input.SetScreenSize(layout.ScreenSize());
        // With a limit of 3, the round that starts with result.frames at 2 is the last one.
        const bool last = frames && result.frames + 1 == *frames;
        if (last && !screenshot.empty()) {
            // The request has to be in place before the frame runs, because RenderWorld saves the
            // picture between drawing and presenting.
            renderer->CaptureNextFrame(screenshot);
        }
        const Uint64 started = SDL_GetTicks64();
        world.RunFrame();
        ++result.frames;
        if (last && !screenshot.empty()) {
            captured = renderer->CaptureResult();
        }
        if (paced) {
            const Uint64 spent = SDL_GetTicks64() - started;
            // A frame that took 5 ms is followed by a delay of 11 ms, one that took 20 ms by none.
            // The test also keeps the unsigned subtraction from wrapping.
            if (spent < kPacedFrameMs) {
                SDL_Delay(static_cast<Uint32>(kPacedFrameMs - spent));
            }
        }
    }
    if (!screenshot.empty()) {
        // Ended before the last frame asked for, or without a frame count: the frame as it stands.
        result.ok = captured ? *captured : SaveScreenshot(screenshot);
    }
    // Comes after the screenshot, so that what the quit hooks do to the world cannot show in the
    // picture.
    parts.lifecycle->Quit();
    return result;
}

bool SdlBackEnd::SaveScreenshot(const std::filesystem::path& file) {
    SdlRenderer* renderer = parts_->Renderer();
    if (renderer == nullptr) {
        Engine::Log::Error("no screenshot without a world to draw", file.string());
        return false;
    }
    // The world is drawn afresh because a back buffer has no defined contents after it was
    // presented. Draw does not present, so the window keeps its picture.
    renderer->Draw(Engine::RenderSystem::Of(*parts_->world).BuildDrawList());
    return renderer->SavePng(file);
}

}  // namespace Desktop
