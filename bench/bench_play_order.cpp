// Building the play order of configured names:
// - 10,000 names of 20 base names (Theme1 ... Theme500 and the like) in runs of 1 to 5 of the same
//   base, 2,000 of them completed. Goal: under 20 ms.
// - 10,000 and 100,000 names of one base (L1, L2, ...), as the shipped configuration's ids are,
//   none completed. Goal: under 5 ms and under 50 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/level-flow/GameApplication.h"

namespace {

// Input of one PlayOrder call: the names in configured order and the hashes of those counted as
// completed.
struct Configuration {
    std::vector<std::string> names;
    std::set<LevelHash> completed;
};

Configuration MakeConfiguration() {
    static const char* const kBases[] = {"Theme",  "Maze",  "Cups",   "Rhythm", "Bottle", "Sling", "Cannon",
                                         "Choice", "Order", "Beard",  "Tap",    "Runner", "Paint", "Scratch",
                                         "Fill",   "Drag",  "Rather", "Net",    "Spawn",  "Wall"};
    // The fixed seed, and plain remainders instead of a library distribution, give the same names
    // on each run.
    std::mt19937 random(12345);
    Configuration configuration;
    // The number each base hands out next. It rises by one per name, so no name occurs twice: a
    // run of 3 on a fresh "Maze" gives Maze1, Maze2, Maze3.
    std::vector<int> next(20, 1);
    while (configuration.names.size() < 10000) {
        const auto base = static_cast<std::size_t>(random() % 20);
        const int run = 1 + static_cast<int>(random() % 5);
        for (int i = 0; i < run && configuration.names.size() < 10000; ++i) {
            configuration.names.push_back(kBases[base] + std::to_string(next[base]++));
        }
    }
    // Every fifth of 10,000 names makes 2,000 picks, indexes 0 to 9995, so the completed ones are
    // spread over the whole list.
    for (std::size_t i = 0; i < configuration.names.size() && configuration.completed.size() < 2000; i += 5) {
        configuration.completed.insert(LevelHash::Of(configuration.names[i]));
    }
    return configuration;
}

void BM_PlayOrder(benchmark::State& state) {
    // Built once, outside the timed loop.
    const Configuration configuration = MakeConfiguration();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameApplication::PlayOrder(configuration.names, configuration.completed));
    }
    state.counters["goal_ms"] = 20;
}
BENCHMARK(BM_PlayOrder)->Unit(benchmark::kMillisecond);

void BM_PlayOrderOneBase(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) {
        names.push_back("L" + std::to_string(i));
    }
    const std::set<LevelHash> none;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameApplication::PlayOrder(names, none));
    }
    state.counters["goal_ms"] = static_cast<double>(count) / 2000.0;
}
BENCHMARK(BM_PlayOrderOneBase)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
