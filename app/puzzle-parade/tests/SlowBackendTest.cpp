// The program played headless against the backend stand-in when the backend is slow: the boot
// waits for answers that take wall time, while the headless clock steps as fast as the CPU allows.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "backend/testing/StandinProcess.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using ::testing::MatchesRegex;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The stand-in's default scenario serving the game's own levels (those of its built-in
// configuration), with the authentication and configuration endpoints answering after 100 ms.
fs::path WriteSlowScenario(const fs::path& folder) {
    const fs::path scenarios = PP_BACKEND_SCENARIOS;
    nlohmann::json scenario = ReadJson(scenarios / "default.json");
    const nlohmann::json levels =
        ReadJson(Engine::Testing::TestWorld::ContentFolder() / "config/default-config.json")["levelsData"];
    for (auto& [name, config] : scenario["configFiles"].items()) {
        config["levelsData"] = levels;
    }
    for (const char* endpoint : {"auth", "remoteConfig"}) {
        scenario["endpoints"][endpoint]["fault"] = {{"kind", "delay"}, {"delayMs", 100}};
    }
    for (auto& [name, picture] : scenario["pictures"].items()) {
        picture = (scenarios / picture.get<std::string>()).string();
    }
    const fs::path file = folder / "slow-scenario.json";
    std::ofstream(file) << scenario.dump();
    return file;
}

// Runs the program with the arguments, its standard output and error into the files; the exit
// code, or -1 when it did not end within the time limit (it is then killed).
int RunGame(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err) {
    std::vector<std::string> args = {PP_PUZZLE_PARADE};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SlowBackendTest, TheHeadlessAutoplayWaitsOutASlowBackendAndPlaysFromTheFirstLevel) {
    Engine::Testing::TestWorld test;
    const fs::path folder = test.DataFolder();
    const fs::path scenario = WriteSlowScenario(folder);
    const BackendStandin::Testing::StandinProcess standin(
        folder / "standin.sqlite", ReadJson(scenario)["token"].get<std::string>(), false, scenario);
    ASSERT_GT(standin.Port(), 0);

    const fs::path data = folder / "data";
    const int code = RunGame({"--headless", "--autoplay", "--seed", "7", "--backend", standin.BaseUrl(),
                              "--data-dir", data.string()},
                             folder / "out.txt", folder / "err.txt");
    const std::vector<std::string> lines = Lines(folder / "out.txt");
    ASSERT_FALSE(lines.empty()) << "no autoplay line; the log:\n"
                                << ::testing::PrintToString(Lines(folder / "err.txt"));
    EXPECT_THAT(lines.front(), MatchesRegex("level 1 L1 won [0-9]+ frames [0-9]+ coins"));
    EXPECT_EQ(lines.back(), "ended on ComingSoon");
    EXPECT_EQ(code, 0);
    // The device was identified by the slow backend itself.
    EXPECT_NE(Engine::Settings(data / "settings.sqlite").GetString("KVUID", "<none>"), "<none>");
}

}  // namespace
