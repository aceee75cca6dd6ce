#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"
#include "platform/headless/AppLifecycle.h"
#include "platform/headless/RunResult.h"
#include "platform/headless/WallPacer.h"

namespace Headless {

// Runs the engine without a window or a sound device: frames on the fixed-step clock as fast as
// the CPU allows (while a request to the network is pending, no faster than the wall clock: see
// WallPacer), the screen of the default window (so layouts match the desktop), sound on the
// engine's recording device. Tests, CI and the autoplay bot run the game this way.
class HeadlessBackEnd {
public:
    // The screen the game lays out for: the desktop's default window.
    static constexpr Engine::Vector2 kScreenSize{540.0f, 960.0f};

    // The clock a headless world is made with: every frame is one fixed step.
    static std::unique_ptr<Engine::Clock> MakeClock();

    // What a test asks of a run's life besides its length, each at a count of frames run: going
    // to the background and coming back at once (the pause hooks, then the resume hooks), and
    // the process killed by SIGKILL, so that no hook runs, as when the system ends an app.
    struct Script {
        std::vector<std::int64_t> pauseAt{};
        std::optional<std::int64_t> killAt{};
    };

    // Sets the world's screen size, and its pictures to be decoded only when their pixels are
    // asked for (nothing here draws them).
    explicit HeadlessBackEnd(Engine::World& world);

    void SetScript(Script script) { script_ = std::move(script); }

    // Runs frames until `frames` have run (when given), the game asks to quit (World::RequestQuit)
    // or the process is told to stop (SIGINT, SIGTERM); then the pause and the quit hooks.
    RunResult Run(std::optional<std::int64_t> frames);

    AppLifecycle& Lifecycle() { return lifecycle_; }

private:
    // Waits before the next frame when the network keeps the game waiting; true when it waited.
    bool Pace();
    // What the script asks once `framesRun` frames have run.
    void FollowScript(std::int64_t framesRun);

    Engine::World* world_;
    AppLifecycle lifecycle_;
    WallPacer pacer_;
    Script script_;
};

}  // namespace Headless
