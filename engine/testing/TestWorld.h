#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/time/ManualClock.h"
#include "engine/platform/Platform.h"

namespace Engine::Testing {

// The world every test runs in: the engine with a hand-driven clock, no renderer, a temporary
// data folder removed afterwards, the log captured instead of printed, and the suite's platform
// back end installed.
class TestWorld {
public:
    // The back end every test world of the suite installs: the scripted doubles
    // (ScriptedBackEnd) unless the suite's main picks another before its tests run.
    static void UseBackEnd(Platform::BackEndFactory factory);

    explicit TestWorld(double frameDelta = 1.0 / 60.0);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& GetWorld() { return *world_; }
    ManualClock& Clock() { return *clock_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    // The repository's content/ folder, the built-in data folder of every test world.
    static std::filesystem::path ContentFolder();

    // Runs frames of the clock's current frame length.
    void Step(int frames = 1);
    // Runs frames until at least `seconds` of clock time have passed.
    void StepSeconds(double seconds);

    const std::vector<LogEntry>& Logs() const { return logs_; }
    std::vector<std::string> Errors() const;
    // Whether a captured line of that level contains the text.
    bool Logged(std::string_view text, LogLevel level = LogLevel::Error) const;
    void ClearLogs() { logs_.clear(); }

private:
    std::filesystem::path dataFolder_;
    ManualClock* clock_;
    std::unique_ptr<World> world_;
    std::vector<LogEntry> logs_;
    Log::SinkId sink_;
};

}  // namespace Engine::Testing
