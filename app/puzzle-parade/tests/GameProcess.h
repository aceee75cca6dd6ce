#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App::Testing {

// The puzzle-parade program run as a child process (PP_PUZZLE_PARADE), its standard output and
// error going to files, for the suites that play the real program against the backend stand-in.
class GameProcess {
public:
    struct Options {
        std::filesystem::path out;
        std::filesystem::path err;
        // A run still going after this long is killed and counts as timed out.
        std::chrono::seconds limit{120};
        // When above 0: the run is killed (SIGKILL) as soon as its standard output holds this
        // many lines, wherever it stands.
        std::size_t killAtLine = 0;
    };
    struct Outcome {
        // The exit code, when the program exited.
        std::optional<int> exitCode;
        // The signal that ended it, or 0.
        int signal = 0;
        bool timedOut = false;
    };

    static Outcome Run(const std::vector<std::string>& arguments, const Options& options);
    // The lines of a text file (none when it does not exist).
    static std::vector<std::string> Lines(const std::filesystem::path& file);
};

}  // namespace App::Testing
