#include "platform/window/WindowModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

std::string LoaderError() {
    const char* error = dlerror();
    return error != nullptr ? error : "unknown error";
}

}  // namespace

bool WindowModule::DisplayAvailable() {
#if defined(__linux__)
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

fs::path WindowModule::Beside(const fs::path& executable) {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        program = fs::weakly_canonical(fs::absolute(executable, error), error);
    }
    return program.parent_path() / kFileName;
}

std::unique_ptr<WindowBackEnd> WindowModule::Open(const WindowBackEnd::Options& options,
                                                  const fs::path& executable) {
    return OpenFrom(options, Beside(executable));
}

std::unique_ptr<WindowBackEnd> WindowModule::OpenFrom(const WindowBackEnd::Options& options,
                                                      const fs::path& module) {
    // A name without a folder would be searched on the library path: the module is a file.
    const fs::path file = module.has_parent_path() ? module : fs::path(".") / module;
    // Kept loaded to the end of the process once opened (the window library keeps state of its
    // own), so the handle may be let go at once.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        Engine::Log::Error("the window module does not load: " + LoaderError(), file.string());
        return nullptr;
    }
    auto* open = reinterpret_cast<WindowBackEnd::OpenFunction*>(dlsym(handle, kEntryPoint));
    std::unique_ptr<WindowBackEnd> opened;
    if (open == nullptr) {
        Engine::Log::Error(std::string("the window module has no ") + kEntryPoint, file.string());
    } else {
        open(options, opened);
    }
    dlclose(handle);
    return opened;
}

}  // namespace Desktop
