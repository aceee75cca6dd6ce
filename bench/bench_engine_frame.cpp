// One engine frame of a scene with 1,000 active components that each have an OnFrame, plus
// 1,000 tasks waiting on NextFrame. Goal: under 10 us per frame, with no memory allocated in the
// steady state (reported as allocations per frame).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/core/time/FixedStepClock.h"

namespace {

class Ticker : public Engine::Component {
public:
    long ticks = 0;

protected:
    void OnFrame() override { ++ticks; }
};

Engine::Task WaitEveryFrame(long* counter) {
    for (;;) {
        co_await Engine::NextFrame();
        ++*counter;
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Engine::World world(std::make_unique<Engine::FixedStepClock>());
    long resumed = 0;
    for (int i = 0; i < 1000; ++i) {
        auto& ticker = world.CreateObject("Ticker").AddComponent<Ticker>();
        ticker.StartTask(WaitEveryFrame(&resumed));
    }
    for (int i = 0; i < 10; ++i) {
        world.RunFrame();  // reach the steady state: started, lists at capacity
    }
    const long before = Bench::AllocationCount();
    for (auto _ : state) {
        world.RunFrame();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["goal_us"] = 10;
    benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
