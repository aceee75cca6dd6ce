/*
 * Builds and tears down the engine world that fuzz targets run in. The constructor makes a scratch
 * folder named after the process id, points the world at its data folder and at content/, then
 * installs the scripted platform and network. Between inputs the resets swap in fresh doubles,
 * WriteFile puts the input's bytes where a loader will read them, and Step runs frames.
 */
#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/time/ManualClock.h"
#include "engine/net/HttpClient.h"
#include "engine/platform-doubles/ScriptedBackEnd.h"
#include "engine/platform/Platform.h"

namespace Fuzz {

FuzzWorld::FuzzWorld()
    : scratch_(std::filesystem::temp_directory_path() / ("pp-fuzz-" + std::to_string(::getpid()))) {
    Engine::Log::SetStandardErrorEnabled(false);
    std::error_code ignored;
    // Clears what an earlier process with the same id may have left, so the data folder starts
    // empty.
    std::filesystem::remove_all(scratch_, ignored);
    std::filesystem::create_directories(DataFolder());
    world_ = std::make_unique<Engine::World>(std::make_unique<Engine::ManualClock>());
    world_->Folders().SetPersistent(DataFolder());
    world_->Folders().SetBuiltIn(ContentFolder());
    Engine::Platform::InstallBackEnd(*world_, &Engine::ScriptedBackEnd::Make);
    ResetNetwork();
}

FuzzWorld::~FuzzWorld() {
    // The world goes first, so its teardown still finds its folders, and logging comes back only
    // after both.
    world_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
    Engine::Log::SetStandardErrorEnabled(true);
}

Engine::ScriptedTransport& FuzzWorld::ResetNetwork() {
    return Engine::HttpClient::Of(*world_).UseTransport(std::make_unique<Engine::ScriptedTransport>());
}

Engine::ScriptedTransport& FuzzWorld::ResetRecordingDoubles() {
    // A part set to none is made again by the installed back end when next asked for.
    Engine::Platform& platform = Engine::Platform::Of(*world_);
    platform.SetBridge(nullptr);
    platform.SetSocial(nullptr);
    platform.SetUrls(nullptr);
    return ResetNetwork();
}

std::filesystem::path FuzzWorld::ContentFolder() {
    return std::filesystem::path(PP_SOURCE_DIR) / "content";
}

std::filesystem::path FuzzWorld::WriteFile(const std::filesystem::path& file, const std::uint8_t* data,
                                           std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

void FuzzWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->RunFrame();
    }
}

}  // namespace Fuzz
