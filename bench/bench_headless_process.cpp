// The headless game as a process, started the way the autoplay and CI start it:
// - BM_HeadlessAutoplay: a headless autoplay of every level (offline, seed 7). Goal: a peak
//   resident set (VmHWM) under 20 MB.
// - BM_HeadlessStartUp: the CPU time (user and system) of a headless run from the start of the
//   process to the first level frame, the median of seven runs; the splash's designed waits pass
//   as frames of the fixed-step clock, so only the work of those frames counts. The first level
//   frame is the first frame count whose run logs the first level's attempt. Goal: under 15 ms.
// Each runs the program built beside the benchmarks (PP_PUZZLE_PARADE) in a fresh data folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The line the first level logs when it begins.
constexpr const char* kFirstLevelLine = "Level Attempt event: L1";
// Frame counts searched for the first level frame.
constexpr std::int64_t kMaxStartUpFrames = 4096;

struct ProcessRun {
    bool ok = false;
    double cpuMs = 0;
    double peakMb = 0;
    std::string output;
};

fs::path WorkFolder() {
    return fs::temp_directory_path() / ("pp-bench-headless-" + std::to_string(::getpid()));
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program with these options in a fresh data folder, its standard output and error into
// one file; the CPU time and peak resident set come from the kernel's account of the child.
ProcessRun RunProgram(std::vector<std::string> options) {
    const fs::path work = WorkFolder();
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path output = work / "output.txt";
    options.insert(options.begin(), PP_PUZZLE_PARADE);
    options.insert(options.end(), {"--data-dir", (work / "data").string()});
    std::vector<char*> arguments;
    for (std::string& option : options) {
        arguments.push_back(option.data());
    }
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ProcessRun run;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return run;
    }
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.output = ReadFile(output);
    fs::remove_all(work);
    return run;
}

// The program's own options for a quiet run that still logs the level's start, when it has one.
std::vector<std::string> LoggedRun(std::vector<std::string> options) {
    static const bool verbose = RunProgram({"--help"}).output.find("--verbose") != std::string::npos;
    if (verbose) {
        options.emplace_back("--verbose");
    }
    return options;
}

std::vector<std::string> HeadlessFrames(std::int64_t frames) {
    return LoggedRun({"--headless", "--offline", "--seed", "7", "--frames", std::to_string(frames)});
}

bool ReachesTheFirstLevel(std::int64_t frames) {
    return RunProgram(HeadlessFrames(frames)).output.find(kFirstLevelLine) != std::string::npos;
}

// The first frame count whose run begins the first level; none when even the longest does not.
std::optional<std::int64_t> FirstLevelFrame() {
    if (!ReachesTheFirstLevel(kMaxStartUpFrames)) {
        return std::nullopt;
    }
    std::int64_t low = 0;  // does not reach it
    std::int64_t high = kMaxStartUpFrames;
    while (high - low > 1) {
        const std::int64_t middle = (low + high) / 2;
        (ReachesTheFirstLevel(middle) ? high : low) = middle;
    }
    return high;
}

void BM_HeadlessAutoplay(benchmark::State& state) {
    ProcessRun run;
    for (auto _ : state) {
        run = RunProgram({"--headless", "--autoplay", "--offline", "--seed", "7"});
    }
    if (!run.ok || run.output.find("ended on") == std::string::npos) {
        state.SkipWithError("the headless autoplay did not win every level");
        return;
    }
    state.counters["peak_mb"] = run.peakMb;
    state.counters["goal_mb"] = 20;
    state.counters["cpu_ms"] = run.cpuMs;
}
BENCHMARK(BM_HeadlessAutoplay)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessStartUp(benchmark::State& state) {
    const std::optional<std::int64_t> frames = FirstLevelFrame();
    if (!frames) {
        state.SkipWithError("no headless run reaches the first level");
        return;
    }
    constexpr int kRuns = 7;
    std::vector<double> cpu;
    double peakMb = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const ProcessRun run = RunProgram(HeadlessFrames(*frames));
            if (!run.ok) {
                state.SkipWithError("a headless run failed");
                return;
            }
            cpu.push_back(run.cpuMs);
            peakMb = std::max(peakMb, run.peakMb);
        }
    }
    std::nth_element(cpu.begin(), cpu.begin() + kRuns / 2, cpu.end());
    state.counters["cpu_ms"] = cpu[kRuns / 2];
    state.counters["goal_ms"] = 15;
    state.counters["first_level_frame"] = static_cast<double>(*frames);
    state.counters["peak_mb"] = peakMb;
}
BENCHMARK(BM_HeadlessStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
