// The tracking service's file of unsent events and its frame.
// - Writing "tracking.bin" with 3,000 and 30,000 events (encoding, temporary file, rename) and
//   reading it back (file, decoding). Goal: each under 1 ms for 3,000 events, under 10 ms for
//   30,000, in CPU time. A write also waits for the disk to flush the file and its folder (which
//   keeps the stored queue whole on power loss): that wait is the device's, varies with its load
//   from well under a millisecond to several, and shows in the wall-clock column only.
// - One engine frame in which the game queues an event while the TrackingManager's queue is full
//   (3,000 events), with a backend id and no network: the event is made and queued (the oldest
//   dropped), the full queue starts a send, which finds no network, logs it and ends. The log
//   line goes to no terminal here. Goal: under 5 us (allocations per frame reported).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/crypto/Uuid.h"
#include "engine/platform-doubles/ScriptedBackEnd.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform/Platform.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/TrackingEvent.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace {

// A world whose persistent data folder is a fresh temporary folder, removed at the end.
class BenchWorld {
public:
    BenchWorld() {
        std::random_device device;
        folder = std::filesystem::temp_directory_path() / ("pp-bench-tracking-" + std::to_string(device()));
        std::filesystem::create_directories(folder);
        world = std::make_unique<Engine::World>(std::make_unique<Engine::FixedStepClock>());
        world->Folders().SetPersistent(folder);
        Engine::Platform::InstallBackEnd(*world, &Engine::ScriptedBackEnd::Make);
    }
    ~BenchWorld() {
        world.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    std::filesystem::path folder;
    std::unique_ptr<Engine::World> world;
};

// Events as the game queues them: a few names, a value for most, a level for some, one session.
std::vector<Kavora::SDK::TrackingEvent> SampleEvents(std::size_t count) {
    const std::string session = Engine::Uuid::NewV4();
    std::vector<Kavora::SDK::TrackingEvent> events(count);
    for (std::size_t i = 0; i < count; ++i) {
        Kavora::SDK::TrackingEvent& event = events[i];
        event.eventName = i % 3 == 0 ? "level_attempts_" + std::to_string(i % 40) : "impression_banner";
        if (i % 4 != 0) {
            event.value = std::to_string(i % 60);
        }
        event.timeInMs = 1'700'000'000'000 + static_cast<std::int64_t>(i) * 250;
        event.id = session;
        event.cfgId = "cfg-2024-07";
        event.appVersion = "1.3.0-42";
        if (i % 3 == 0) {
            event.level = std::to_string(i % 7);
        }
    }
    return events;
}

// The goal in milliseconds for a file of `events` events.
double GoalMs(std::int64_t events) {
    return events > 3000 ? 10.0 : 1.0;
}

void BM_TrackingFileWrite(benchmark::State& state) {
    BenchWorld bench;
    const auto events = SampleEvents(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kavora::Utils::SaveFile(events, "tracking.bin"));
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(bench.folder / "tracking.bin"));
    state.counters["goal_ms"] = GoalMs(state.range(0));
}
BENCHMARK(BM_TrackingFileWrite)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_TrackingFileRead(benchmark::State& state) {
    BenchWorld bench;
    Kavora::Utils::SaveFile(SampleEvents(static_cast<std::size_t>(state.range(0))), "tracking.bin");
    std::size_t read = 0;
    for (auto _ : state) {
        const auto events = Kavora::Utils::LoadFile<std::vector<Kavora::SDK::TrackingEvent>>("tracking.bin");
        read = events ? events->size() : 0;
        benchmark::DoNotOptimize(read);
    }
    state.counters["events"] = static_cast<double>(read);
    state.counters["goal_ms"] = GoalMs(state.range(0));
}
BENCHMARK(BM_TrackingFileRead)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The two halves of the file's cost: the record graph to bytes and back, in memory.
void BM_TrackingEncode(benchmark::State& state) {
    const auto events = SampleEvents(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kavora::Nrbf::Encode(events));
    }
}
BENCHMARK(BM_TrackingEncode)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_TrackingDecode(benchmark::State& state) {
    const auto bytes = Kavora::Nrbf::Encode(SampleEvents(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kavora::Nrbf::Decode<std::vector<Kavora::SDK::TrackingEvent>>(bytes));
    }
}
BENCHMARK(BM_TrackingDecode)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_TrackingFrameFullQueueOffline(benchmark::State& state) {
    BenchWorld bench;
    Engine::Log::SetStandardErrorEnabled(false);
    Kavora::SDK::TrackingManager* tracking = Kavora::SDK::TrackingManager::Instance();
    Kavora::GameInfo gameInfo;
    gameInfo.buildNumber = "42";
    gameInfo.buildVersion = "1.3.0";
    tracking->Initialize(gameInfo);
    for (int i = 0; i < 3001; ++i) {
        tracking->SendEvent("impression_banner", std::to_string(i % 60), std::to_string(i));
    }
    // Known to the backend, but offline: each send finds no network and ends; events wait.
    auto facts = std::make_unique<Engine::ScriptedDeviceFacts>();
    facts->reachability = Engine::NetworkReachability::NotReachable;
    Engine::Platform::Of(*bench.world).SetFacts(std::move(facts));
    tracking->SetKVUID("kv-bench");
    for (int i = 0; i < 10; ++i) {
        bench.world->RunFrame();  // reach the steady state
    }
    const long before = Bench::AllocationCount();
    for (auto _ : state) {
        tracking->SendEvent("level_attempts_3", "12", "3");
        bench.world->RunFrame();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["queued"] = static_cast<double>(tracking->Queue().size());
    state.counters["goal_us"] = 5;
    Engine::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_TrackingFrameFullQueueOffline)->Unit(benchmark::kMicrosecond);

}  // namespace
