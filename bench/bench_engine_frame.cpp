// One engine frame of a scene with 1,000 active components that each have an OnFrame, plus
// 1,000 tasks waiting on NextFrame. Goal: under 30 us per frame, with no memory allocated in the
// steady state (reported as allocations per frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Waits.h"
#include "engine/core/World.h"

namespace {

std::atomic<long> allocations{0};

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
    const long before = allocations.load();
    for (auto _ : state) {
        world.RunFrame();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["goal_us"] = 30;
    benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The global allocation functions count allocations; all forms are replaced together so that
// every pair meets the same heap. GCC sees free() of memory from operator new here, which is what
// these replacements are for.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
void* Counted(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* CountedOrThrow(std::size_t size) {
    if (void* p = Counted(size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t size) { return CountedOrThrow(size); }
void* operator new[](std::size_t size) { return CountedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

BENCHMARK_MAIN();
