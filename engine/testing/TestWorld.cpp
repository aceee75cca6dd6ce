/*
 * Sets up a world for one test and takes it down again. The constructor redirects the log into
 * logs_ before it builds the world, then sets the folders and installs the suite's back end. Step
 * and StepSeconds drive frames, and Errors and Logged search what was captured since the last
 * clear.
 */
#include "engine/testing/TestWorld.h"

#include <atomic>
#include <random>
#include <system_error>

#include "engine/platform-doubles/ScriptedBackEnd.h"

namespace Engine::Testing {
namespace {

std::filesystem::path MakeTemporaryFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    // The counter keeps names distinct within the process even if the random number repeats.
    const auto name = "pp-test-" + std::to_string(device()) + "-" + std::to_string(counter++);
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

Platform::BackEndFactory& SuiteBackEnd() {
    static Platform::BackEndFactory factory = &ScriptedBackEnd::Make;
    return factory;
}

}  // namespace

void TestWorld::UseBackEnd(Platform::BackEndFactory factory) {
    // The constructor reads the factory, so a change reaches only worlds made afterwards.
    SuiteBackEnd() = factory;
}

std::filesystem::path TestWorld::ContentFolder() {
#ifdef PP_SOURCE_DIR
    return std::filesystem::path(PP_SOURCE_DIR) / "content";
#else
    return "content";
#endif
}

TestWorld::TestWorld(double frameDelta) : dataFolder_(MakeTemporaryFolder()) {
    auto clock = std::make_unique<ManualClock>(frameDelta);
    // Ownership moves into the world below, so clock_ is valid only while world_ lives.
    clock_ = clock.get();
    sink_ = Log::AddSink([this](const LogEntry& entry) { logs_.push_back(entry); });
    Log::SetStandardErrorEnabled(false);
    world_ = std::make_unique<World>(std::move(clock));
    world_->Folders().SetPersistent(dataFolder_);
    world_->Folders().SetBuiltIn(ContentFolder());
    Platform::InstallBackEnd(*world_, SuiteBackEnd());
}

TestWorld::~TestWorld() {
    // The world goes first, while the sink and logs_ still exist to take what its teardown logs,
    // and before its data folder is removed.
    world_.reset();
    Log::RemoveSink(sink_);
    Log::SetStandardErrorEnabled(true);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->RunFrame();
    }
}

void TestWorld::StepSeconds(double seconds) {
    // The slack absorbs rounding: ten steps of 0.1 can add up to just under 1.0, which would
    // otherwise cost an eleventh frame.
    const double end = world_->GetTime().SteadyTime() + seconds - 1e-9;
    while (world_->GetTime().SteadyTime() < end) {
        world_->RunFrame();
    }
}

std::vector<std::string> TestWorld::Errors() const {
    std::vector<std::string> errors;
    for (const LogEntry& entry : logs_) {
        if (entry.level == LogLevel::Error) {
            errors.push_back(entry.message);
        }
    }
    return errors;
}

bool TestWorld::Logged(std::string_view text, LogLevel level) const {
    for (const LogEntry& entry : logs_) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine::Testing
