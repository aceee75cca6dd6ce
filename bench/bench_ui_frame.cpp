// A frame of the game's first level with its full HUD, booted from the built content as the
// headless program boots it (splash scene, offline), once nothing changes any more. Goal: under
// 3 us per frame, with no memory allocated in the steady state; the count of UI elements is
// reported beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "bench/support/AllocationCounter.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/input/Input.h"
#include "engine/platform-doubles/ScriptedBackEnd.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/StandardServices.h"
#include "engine/ui/UiElement.h"

namespace {

namespace fs = std::filesystem;

// The headless program's screen.
constexpr Engine::Vector2 kScreenSize{540.0f, 960.0f};
// Frames the boot may take to reach the first level, and frames the level gets to settle.
constexpr int kBootFrames = 3000;
constexpr int kSettleFrames = 600;

// The build's content (<build>/content, beside bench/), else the repository's.
fs::path BuiltContent() {
    std::error_code error;
    const fs::path built = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "content";
    return fs::is_directory(built / "scenes", error) ? built : fs::path("content");
}

Engine::Platform::BackEnd OfflineBackEnd(Engine::World& world) {
    Engine::Platform::BackEnd parts = Engine::ScriptedBackEnd::Make(world);
    auto facts = std::make_unique<Engine::ScriptedDeviceFacts>();
    facts->reachability = Engine::NetworkReachability::NotReachable;
    parts.facts = std::move(facts);
    return parts;
}

void BM_UiFrame(benchmark::State& state) {
    // The boot's lines (the scripted doubles report what nobody scripted) are not the benchmark's.
    Engine::Log::SetStandardErrorEnabled(false);
    const fs::path data = fs::temp_directory_path() / ("pp-bench-ui-" + std::to_string(::getpid()));
    {
        Engine::World world(std::make_unique<Engine::FixedStepClock>());
        Engine::Platform::InstallBackEnd(world, &OfflineBackEnd);
        world.Folders().SetPersistent(data);
        world.Folders().EnsurePersistentExists();
        world.Folders().SetBuiltIn(BuiltContent());
        Engine::StandardServices::Install(world);
        Engine::Input::Of(world).SetScreenSize(kScreenSize);
        Engine::AssetStore::Of(world).SetRoot(world.Folders().BuiltIn());
        Engine::SceneCatalog::Of(world).RegisterFolder();
        world.LoadSceneNow("Splash");
        for (int i = 0; i < kBootFrames && world.ActiveSceneName().rfind("Level", 0) != 0; ++i) {
            world.RunFrame();
        }
        if (world.ActiveSceneName().rfind("Level", 0) != 0) {
            state.SkipWithError(("the boot did not reach a level: " + world.ActiveSceneName()).c_str());
            return;
        }
        for (int i = 0; i < kSettleFrames; ++i) {
            world.RunFrame();
        }
        const long before = Bench::AllocationCount();
        for (auto _ : state) {
            world.RunFrame();
        }
        state.counters["allocs_per_frame"] = benchmark::Counter(
            static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
        state.counters["ui_elements"] =
            static_cast<double>(world.FindComponents<Engine::UiElement>(true).size());
        state.counters["ui_elements_active"] =
            static_cast<double>(world.FindComponents<Engine::UiElement>().size());
        state.counters["goal_us"] = 3;
        state.SetLabel(world.ActiveSceneName());
    }
    std::error_code error;
    fs::remove_all(data, error);
    Engine::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
