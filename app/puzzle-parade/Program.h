#pragma once

#include <cstdint>
#include <filesystem>

#include "app/puzzle-parade/CommandLine.h"

namespace App {

// The puzzle-parade program once its command line is read: the world with the engine's services,
// the content, the first scene, and the back end that runs it (a window, offscreen drawing for
// screenshots without a display, or headless).
class Program {
public:
    // The scene the program opens: the splash scene, whose boot sequence starts the game.
    static constexpr const char* kFirstScene = "Splash";
    // Frames a run without a display (headless, or drawn offscreen) plays when no --frames is
    // given: 10 s of game time.
    static constexpr std::int64_t kNoDisplayFrames = 600;

    // The exit code: 0, or 1 when the run could not do what it was asked.
    static int Run(const CommandLine& options, const std::filesystem::path& executable);

    // The built-in data folder when none is given: the first folder named content/ with scenes/ in
    // it beside the program and above it (a build finds the content it assembled,
    // <build>/content, before the repository's sources), else in the working folder.
    static std::filesystem::path FindContent(const std::filesystem::path& executable);
};

}  // namespace App
