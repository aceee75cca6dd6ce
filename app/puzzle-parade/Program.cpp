#include "app/puzzle-parade/Program.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "app/autoplay/Autoplayer.h"
#include "app/puzzle-parade/TrackingJournal.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/time/RealClock.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/StandardServices.h"
#include "game/level-flow/GameApplication.h"
#include "game/sdk/GameInfo.h"
#include "platform/desktop/DesktopBackEnd.h"
#include "platform/desktop/PlatformSettings.h"
#include "platform/headless/HeadlessBackEnd.h"
#include "platform/window/WindowModule.h"

namespace App {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBuildSettings = "settings/GameInfo.json";

bool HasScenes(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "content" / "scenes", error);
}

// Runs before the services are installed, so they are added to a world whose folders and seed are
// already set.
void Configure(Engine::World& world, const CommandLine& options, const fs::path& executable) {
    Engine::DataFolders& folders = world.Folders();
    if (!options.dataDir.empty()) {
        folders.SetPersistent(options.dataDir);
    }
    // Must follow the override above, so that it acts on the folder the user chose.
    folders.EnsurePersistentExists();
    folders.SetBuiltIn(options.content.empty() ? Program::FindContent(executable) : options.content);
    Engine::Log::Info("content: " + folders.BuiltIn().string() + "; data: " + folders.Persistent().string());
    // Tests the optional and not its value, so a seed of 0 is applied too.
    if (options.seed) {
        world.GetRandom().Seed(*options.seed);
    }
}

// --offline: the device reports no network, so the boot takes the stored or built-in
// configuration and no service sends anything to the backend.
void ApplyOffline(Engine::World& world, const CommandLine& options, bool headless) {
    if (!options.offline) {
        return;
    }
    // Starts from the stored settings so that only the network state differs; this function does
    // not write the change back.
    Desktop::PlatformSettings settings = Desktop::PlatformSettings::LoadFrom(
        world.Folders().Persistent() / Desktop::PlatformSettings::kFileName);
    settings.offline = true;
    if (headless) {
        Desktop::DesktopBackEnd::InstallHeadless(world, settings);
    } else {
        Desktop::DesktopBackEnd::Install(world, settings);
    }
    Engine::Log::Info("offline: the device reports no network");
}

// --backend replaces the base URL and the proxy endpoint of the build settings (an asset shared
// by the whole run, so every later reader sees it).
void ApplyBackend(Engine::World& world, const CommandLine& options) {
    if (options.backend.empty()) {
        return;
    }
    std::string error;
    const auto settings = Engine::AssetStore::Of(world).Load<Kavora::GameInfo>(kBuildSettings, &error);
    if (!settings) {
        // Not fatal: the run goes on with the address it would have used without the option.
        Engine::Log::Error("--backend is not used: the build settings do not load: " + error,
                           std::string(kBuildSettings));
        return;
    }
    // Endpoint paths are appended to the base URL as they are.
    std::string url = options.backend;
    if (url.back() != '/') {
        url += '/';
    }
    // The two fields differ in form: apiURL is stored as Base64, proxyURL as plain text.
    settings->apiURL = Engine::Base64::Encode(url);
    // The stand-in's proxy sits below the same base URL.
    settings->proxyURL = url + "game/proxy?link=";
    Engine::HttpClient::Of(world).CheckBaseUrl(url);
    Engine::Log::Info("backend: " + url + " (instead of the build settings')");
}

// --level: the boot runs as usual and then begins at that level.
void StartAtLevel(const CommandLine& options) {
    if (options.level.empty()) {
        return;
    }
    GameApplication* application = GameApplication::Instance();
    if (application == nullptr) {
        Engine::Log::Error("--level " + options.level + " is not used: the content has no GameApplication");
        return;
    }
    application->StartAt(options.level);
    Engine::Log::Info("--level " + options.level + ": played once the start-up is done");
}

// The autoplay's lines go to standard output as they come.
Autoplay::Autoplayer::Options AutoplayOptions(const CommandLine& commandLine) {
    Autoplay::Autoplayer::Options options;
    options.skipEvery = commandLine.autoplaySkip;
    options.print = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    return options;
}

}  // namespace

fs::path Program::FindContent(const fs::path& executable) {
    std::error_code error;
    // If the path cannot be resolved, the result is empty and the loop is skipped.
    fs::path folder = fs::weakly_canonical(fs::absolute(executable, error), error).parent_path();
    // Looks in the program's own folder and at most five above it. For /a/build/app/puzzle-parade
    // these are /a/build/app, /a/build, /a and /.
    for (int up = 0; up < 6 && !folder.empty(); ++up) {
        if (HasScenes(folder)) {
            return folder / "content";
        }
        // The root is its own parent, so without this test the loop would try it again.
        if (folder == folder.parent_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    if (HasScenes(fs::current_path(error))) {
        return fs::current_path(error) / "content";
    }
    // Returned unchecked as a last resort; Run finds out whether it holds the first scene.
    return "content";
}

int Program::Run(const CommandLine& options, const fs::path& executable) {
    // The console shows what matters: warnings, errors and what the run did.
    Engine::Log::SetStandardErrorLevel(options.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Notice);
    bool headless = options.headless;
    std::optional<std::int64_t> frames = options.frames;
    if (!headless && options.screenshot.empty() && !Desktop::WindowModule::DisplayAvailable()) {
        headless = true;
        if (!frames && !options.autoplay) {
            frames = kNoDisplayFrames;
        }
        Engine::Log::Notice(
            std::string("no display ($DISPLAY and $WAYLAND_DISPLAY are not set): running headless ") +
            (frames ? "for " + std::to_string(*frames) + " frames" : "until the autoplay ends") +
            " (--screenshot FILE draws offscreen instead)");
    }
    // The window back end is loaded only here, so a headless run maps none of its libraries.
    std::unique_ptr<Desktop::WindowBackEnd> desktop;
    if (!headless) {
        desktop = Desktop::WindowModule::Open({}, executable);
        if (!desktop) {
            if (!options.screenshot.empty()) {
                Engine::Log::Error("nothing can be drawn here, so no screenshot can be made");
                return 1;
            }
            Engine::Log::Error("no window can be opened: running headless");
            headless = true;
        } else if (desktop->Offscreen() && !frames && !options.autoplay) {
            // Nobody can close a window that is not shown.
            frames = kNoDisplayFrames;
            Engine::Log::Notice("drawing offscreen: running " + std::to_string(*frames) + " frames");
        }
    }
    // Runs of a given length step the clock by a fixed 1/60 s, so they repeat exactly.
    std::unique_ptr<Engine::Clock> clock =
        headless || frames ? Headless::HeadlessBackEnd::MakeClock() : std::make_unique<Engine::RealClock>();
    Engine::World world(std::move(clock));
    // The desktop stand-ins, made from the data folder's settings on first use (--offline installs
    // them with settings of its own).
    Engine::Platform::InstallBackEnd(world, &Desktop::DesktopBackEnd::MakeDefault);
    Configure(world, options, executable);
    Engine::StandardServices::Install(world);
    // Before the window takes the ad SDK's screen.
    ApplyOffline(world, options, headless);
    std::unique_ptr<Headless::HeadlessBackEnd> headlessBackEnd;
    if (headless) {
        headlessBackEnd = std::make_unique<Headless::HeadlessBackEnd>(world);
        headlessBackEnd->SetScript({options.pauseAt, options.killAt});
    } else {
        desktop->Attach(world);
    }
    Engine::AssetStore::Of(world).SetRoot(world.Folders().BuiltIn());
    Engine::SceneCatalog::Of(world).RegisterFolder();
    const std::string firstScene = options.scene.empty() ? std::string(kFirstScene) : options.scene;
    if (!world.HasScene(firstScene)) {
        Engine::Log::Error("the content has no scene \"" + firstScene + "\" (scenes/" + firstScene + ".json)",
                           world.Folders().BuiltIn().string());
        return 1;
    }
    ApplyBackend(world, options);
    world.LoadSceneNow(firstScene);
    // The splash scene has made the tracking queue; no event is queued before the first frame.
    if (!options.trackingJournal.empty()) {
        TrackingJournal::Attach(options.trackingJournal);
    }
    if (!options.scene.empty()) {
        Engine::Log::Notice(
            "scene " + options.scene +
            " opened alone, without the start-up and the level flow: a level shows no number, "
            "texts or record (--level ID plays a level with them)");
    }
    StartAtLevel(options);
    std::unique_ptr<Autoplay::Autoplayer> autoplay;
    if (options.autoplay) {
        autoplay = std::make_unique<Autoplay::Autoplayer>(world, AutoplayOptions(options));
        autoplay->Start();
    }
    const Headless::RunResult result =
        headless ? headlessBackEnd->Run(frames) : desktop->Run(frames, options.screenshot);
    if (autoplay) {
        return result.ok && autoplay->Succeeded() ? 0 : 1;
    }
    return result.ok ? 0 : 1;
}

}  // namespace App
