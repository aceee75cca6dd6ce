#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/testing/StandinProcess.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/GameInfo.h"
#include "game/testing/StandinClient.h"

namespace Kavora::Testing {

// A test against a running backend stand-in over the real network transport: a test world with its
// own data folder and the desktop platform stand-ins, the stand-in started on a database in that
// folder with `token`, and build settings whose base URL and token are the stand-in's.
class StandinFixture : public ::testing::Test {
protected:
    explicit StandinFixture(const std::string& token);

    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        return client.StepUntil(done, limit);
    }
    void StepFrames(int frames) { client.StepFrames(frames); }

    // An admin request to the stand-in, through the engine's own HTTP client; its JSON answer.
    nlohmann::json Admin(const std::string& method, const std::string& path, const std::string& body = "");
    // What the stand-in received at one endpoint since the last Forget().
    nlohmann::json Received(const std::string& endpoint);
    void Forget();

    Engine::Testing::TestWorld test;
    StandinClient client{test};
    BackendStandin::Testing::StandinProcess standin;
    GameInfo gameInfo;
};

}  // namespace Kavora::Testing
