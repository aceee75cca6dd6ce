// The program played headless against the backend stand-in when the backend is slow: the boot
// waits for answers that take wall time, while the headless clock steps as fast as the CPU allows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/puzzle-parade/tests/GameProcess.h"
#include "app/puzzle-parade/tests/StandinScenario.h"
#include "backend/testing/StandinProcess.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"

namespace App::Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::MatchesRegex;

TEST(SlowBackendTest, TheHeadlessAutoplayWaitsOutASlowBackendAndPlaysFromTheFirstLevel) {
    Engine::Testing::TestWorld test;
    const fs::path folder = test.DataFolder();
    // The authentication and configuration endpoints answer after 100 ms.
    const nlohmann::json slow = {{"fault", {{"kind", "delay"}, {"delayMs", 100}}}};
    const fs::path scenario =
        StandinScenario::WriteWithGameLevels(folder, {{"auth", slow}, {"remoteConfig", slow}});
    const BackendStandin::Testing::StandinProcess standin(
        folder / "standin.sqlite", StandinScenario::ReadJson(scenario)["token"].get<std::string>(), false,
        scenario);
    ASSERT_GT(standin.Port(), 0);

    const fs::path data = folder / "data";
    const GameProcess::Outcome outcome =
        GameProcess::Run({"--headless", "--autoplay", "--seed", "7", "--backend", standin.BaseUrl(),
                          "--data-dir", data.string()},
                         {.out = folder / "out.txt", .err = folder / "err.txt"});
    const std::vector<std::string> lines = GameProcess::Lines(folder / "out.txt");
    ASSERT_FALSE(lines.empty()) << "no autoplay line; the log:\n"
                                << ::testing::PrintToString(GameProcess::Lines(folder / "err.txt"));
    EXPECT_THAT(lines.front(), MatchesRegex("level 1 L1 won [0-9]+ frames [0-9]+ coins"));
    EXPECT_EQ(lines.back(), "ended on ComingSoon");
    EXPECT_EQ(outcome.exitCode, 0);
    // The device was identified by the slow backend itself.
    EXPECT_NE(Engine::Settings(data / "settings.sqlite").GetString("KVUID", "<none>"), "<none>");
}

}  // namespace
}  // namespace App::Testing
