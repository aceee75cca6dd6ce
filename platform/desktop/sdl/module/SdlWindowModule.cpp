// The SDL window back end as a module the program loads when a window opens (WindowModule): its
// one export opens the back end.
#include <memory>
#include <type_traits>

#include "platform/desktop/sdl/SdlBackEnd.h"
#include "platform/window/WindowBackEnd.h"

extern "C" __attribute__((visibility("default"))) void PpOpenWindowBackEnd(
    const Desktop::WindowBackEnd::Options& options, std::unique_ptr<Desktop::WindowBackEnd>& opened) {
    opened = Desktop::SdlBackEnd::Open(options);
}

static_assert(std::is_same_v<decltype(PpOpenWindowBackEnd), Desktop::WindowBackEnd::OpenFunction>,
              "the module's entry point is what the loader calls");
