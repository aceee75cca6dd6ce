#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

// The options of the puzzle-parade program. Parse never exits the process: it says what to print
// and with which exit code, so tests can check every case.
struct CommandLine {
    // Bad options and values end the program with this code.
    static constexpr int kUsageError = 2;

    bool headless = false;
    std::optional<std::int64_t> frames;
    std::filesystem::path dataDir;
    std::filesystem::path content;
    std::filesystem::path screenshot;
    std::optional<std::uint64_t> seed;
    bool offline = false;
    std::string backend;
    bool autoplay = false;
    // --autoplay-skip N: the autoplay skips every N-th level (0: none); it implies --autoplay.
    std::int32_t autoplaySkip = 0;
    // The scene to open alone instead of the first scene, without the start-up and the level flow
    // ("": the first scene).
    std::string scene;
    // The level id to play once the start-up is done, in place of the current level ("": the
    // current level).
    std::string level;
    // Print the information lines of the log too, not only notices and errors.
    bool verbose = false;
    // For tests of a headless run: counts of frames after which it goes to the background and
    // comes back, and after which the process is killed (SIGKILL).
    std::vector<std::int64_t> pauseAt;
    std::optional<std::int64_t> killAt;
    // For tests: a file each event the tracking queue takes, and each store of its file, is
    // appended to ("": none).
    std::filesystem::path trackingJournal;

    struct Parsed;
    static Parsed Parse(const std::vector<std::string>& arguments);
    static Parsed Parse(int argc, const char* const* argv);
};

struct CommandLine::Parsed {
    // Absent when the program is to stop at once (--help, or an error).
    std::optional<CommandLine> options;
    int exitCode = 0;
    // What to print: the help on standard output, an error on standard error.
    std::string output;
    std::string error;
};

}  // namespace App
