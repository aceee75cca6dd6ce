/*
 * Stores an owned copy of each URL, because the caller's view may not outlive the call.
 */
#include "engine/platform-doubles/RecordingUrlOpener.h"

#include "engine/core/Log.h"

namespace Engine {

void RecordingUrlOpener::Open(std::string_view url) {
    opened_.emplace_back(url);
    Log::Info("URL recorded, not opened: " + std::string(url), "URL opener");
}

}  // namespace Engine
