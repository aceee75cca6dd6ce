#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace App::Testing {

// One run of the game in a row of the soak: how it ends, when, and what it does on the way.
struct SoakRun {
    enum class End {
        Quit,         // --frames: quits cleanly after `at` frames
        KillAtFrame,  // --kill-at: killed (SIGKILL) after `at` frames
        KillAtLine,   // killed from outside once the autoplay printed `at` lines, wherever it stands
        PlayOut,      // the autoplay plays the game to its end and quits
    };
    End end = End::PlayOut;
    std::int64_t at = 0;
    // --pause-at: frames after which the run goes to the background and comes back.
    std::vector<std::int64_t> pauseAt;
    // Changes of the stand-in's endpoints before the run, by name (bodies of its admin endpoint).
    nlohmann::json endpoints = nlohmann::json::object();
};

// A scenario of the soak: faults and latencies per endpoint of the stand-in (entries of its
// scenario's "endpoints"), and the runs made one after the other on one data folder.
struct SoakRow {
    std::string name;
    nlohmann::json endpoints = nlohmann::json::object();
    std::vector<SoakRun> runs;
    // Kept in the reduced table of sanitizer builds.
    bool reduced = false;
};

// A row as the test's name shows it.
inline void PrintTo(const SoakRow& row, std::ostream* out) {
    *out << row.name;
}

}  // namespace App::Testing
