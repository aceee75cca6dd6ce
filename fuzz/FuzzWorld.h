#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/net/ScriptedTransport.h"

namespace Fuzz {

// The world a fuzz target drives the game's code in, one per process: a hand-driven clock, a
// folder of the process's own in the temporary folder (removed when the world goes) holding the
// persistent data folder, the repository's content/ as the built-in data folder, the scripted
// platform doubles and a scripted network. The log is silenced for as long as it lives, so that
// inputs run fast.
class FuzzWorld {
public:
    FuzzWorld();
    ~FuzzWorld();
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    Engine::World& World() { return *world_; }
    // A fresh scripted network in place of the last one, which keeps a record of every request.
    Engine::ScriptedTransport& ResetNetwork();
    // Fresh doubles in place of those that keep a record of every call (the network, the object
    // bridge, the social SDK and the URL opener), so that a long run does not grow without bound.
    Engine::ScriptedTransport& ResetRecordingDoubles();

    // The process's own folder, for files a target lays out; the persistent data folder is in it.
    const std::filesystem::path& Scratch() const { return scratch_; }
    std::filesystem::path DataFolder() const { return scratch_ / "data"; }
    // The repository's content/ folder.
    static std::filesystem::path ContentFolder();

    void Step(int frames = 1);

    // Writes an input as the whole of a file, as the game would find it; returns the file.
    static std::filesystem::path WriteFile(const std::filesystem::path& file, const std::uint8_t* data,
                                           std::size_t size);

private:
    std::filesystem::path scratch_;
    std::unique_ptr<Engine::World> world_;
};

}  // namespace Fuzz
