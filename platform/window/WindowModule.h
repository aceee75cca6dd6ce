#pragma once

#include <filesystem>
#include <memory>

#include "platform/window/WindowBackEnd.h"

namespace Desktop {

// Loads the window back end on demand: the module (a shared object with WindowBackEnd's open
// function) beside the program, looked at only when a window opens. Until then the process maps
// none of the libraries the window needs.
class WindowModule {
public:
    // The module's file name, built into the program's folder.
    static constexpr const char* kFileName = "pp-window-sdl.so";
    // The name of its WindowBackEnd::OpenFunction.
    static constexpr const char* kEntryPoint = "PpOpenWindowBackEnd";

    // Whether a window can be shown here: a display is named ($DISPLAY, $WAYLAND_DISPLAY) or the
    // window library is told which video driver to use ($SDL_VIDEODRIVER). Loads nothing.
    static bool DisplayAvailable();
    // The module beside the running program (the executable's own folder, symbolic links
    // resolved; `executable`, the path it was started by, when the system does not tell).
    static std::filesystem::path Beside(const std::filesystem::path& executable);
    // The window back end of the module beside the program; nullptr, logged, when the module is
    // missing or broken or no window can be drawn.
    static std::unique_ptr<WindowBackEnd> Open(const WindowBackEnd::Options& options,
                                               const std::filesystem::path& executable);
    // The same from that module file.
    static std::unique_ptr<WindowBackEnd> OpenFrom(const WindowBackEnd::Options& options,
                                                   const std::filesystem::path& module);
};

}  // namespace Desktop
